#pragma once

#include <vector>

#include "tools/bake/DieKind.h"
#include "tools/bake/FaceGrid.h"
#include "tools/bake/Polyhedron.h"

// The die of one kind: the ideal solid turned to the listed face directions, sized to
// a circumscribed sphere of radius 1.
class DieModel {
 public:
  // One face of a baked die: where it is, which way its marks stand and where its cell
  // of the face texture lies.
  struct Face {
    int value = 0;       // the number on the face; for the four-sided die, that of the vertex it faces away from
    Vec3 normal;         // outward unit normal
    Vec3 centre;         // the point of the face nearest the die's centre
    Vec3 right;          // face frame: `up` is the top of the face's marks, right = up × normal
    Vec3 up;
    std::vector<int> corners;       // indices into DieModel::solid().vertices(), counter-clockwise from outside
    std::vector<int> cornerValues;  // four-sided die: the number of each corner's vertex
    double pixelsPerUnit = 0.0;     // face units to texture pixels
  };

  static DieModel Build(DieKind kind);

  DieKind kind() const { return kind_; }
  const Polyhedron& solid() const { return solid_; }
  const FaceGrid& grid() const { return grid_; }
  // faces()[k] carries the number k + 1.
  const std::vector<Face>& faces() const { return faces_; }
  // The unit reading directions by number (face normals, or vertex directions for the d4).
  const std::vector<Vec3>& readDirections() const { return readDirections_; }

  // Texture pixel (origin top-left) of a point given in the frame of face `index`.
  double PixelX(int index, double faceRight) const;
  double PixelY(int index, double faceUp) const;

 private:
  DieModel(DieKind kind, Polyhedron solid, std::vector<Vec3> readDirections);
  void BuildFaces();
  Vec3 ChooseUp(const Face& face) const;

  DieKind kind_;
  Polyhedron solid_;
  FaceGrid grid_;
  std::vector<Vec3> readDirections_;
  std::vector<Face> faces_;
};
