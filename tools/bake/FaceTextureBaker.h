#pragma once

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
  void Bake(const DieModel& model, const OutputTree& out) const;

  // The text on face `value` (1-based) of a kind with a marking of numerals.
  static std::string FaceText(DieKind kind, Marking marking, int value);

 private:
  void PaintNumber(Canvas& canvas, const DieModel& model, int index, Marking marking) const;
  void PaintVertexNumbers(Canvas& canvas, const DieModel& model, int index) const;
  void PaintPips(Canvas& canvas, const DieModel& model, int index) const;

  const GlyphFont& font_;
};
