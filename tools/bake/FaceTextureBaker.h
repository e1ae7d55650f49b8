#pragma once

#include <string>

#include "tools/bake/Canvas.h"
#include "tools/bake/DieModel.h"
#include "tools/bake/GlyphFont.h"
#include "tools/bake/Looks.h"
#include "tools/bake/OutputTree.h"

// Paints the face textures: one picture per kind, marking and ink, each face's marks in
// its grid cell in ink over transparent, so that a body colour or a clear body shows
// around them.
class FaceTextureBaker {
 public:
  explicit FaceTextureBaker(const GlyphFont& font) : font_(font) {}

  // The marks of every face in white over transparent; recolour for an ink.
  Canvas Paint(const DieModel& model, Marking marking) const;
  // Writes the texture of every ink for the marks of one marking.
  static void Write(const DieModel& model, Marking marking, const Canvas& marks, const OutputTree& out);

  // The text on face `value` (1-based) of a kind with a marking of numerals.
  static std::string FaceText(DieKind kind, Marking marking, int value);

  // Where the numerals of face `index` (0-based) stand, in the face's frame.
  struct NumberPlacement {
    std::string text;
    bool underlined = false;  // 6 and 9
    double up = 0.0;          // offset of the mark's centre along the face's up
    double height = 0.0;      // ink height in face units
    double turn = 0.0;        // radians from the face's up towards its left
  };
  NumberPlacement PlaceNumber(const DieModel& model, int index, Marking marking) const;

 private:
  void PaintNumber(Canvas& canvas, const DieModel& model, int index, Marking marking) const;
  void PaintVertexNumbers(Canvas& canvas, const DieModel& model, int index) const;
  void PaintPips(Canvas& canvas, const DieModel& model, int index) const;

  const GlyphFont& font_;
};
