/*
 * Runs the bakers in turn and writes their results through one output tree. For each kind of die
 * it builds the model, bakes the mesh and paints one canvas per marking; that canvas is written as
 * face textures and used again for the icons. Sprites from the dice and the interface gather in
 * one list, which must be complete before the atlas is baked.
 */
#include "tools/bake/AssetBaker.h"

#include <map>

#include "tools/bake/AtlasBaker.h"
#include "tools/bake/DieIcons.h"
#include "tools/bake/DieModel.h"
#include "tools/bake/FaceTextureBaker.h"
#include "tools/bake/FeltBaker.h"
#include "tools/bake/GlyphFont.h"
#include "tools/bake/MaterialBaker.h"
#include "tools/bake/MeshBaker.h"
#include "tools/bake/OutputTree.h"
#include "tools/bake/SoundBaker.h"
#include "tools/bake/StoryPictureBaker.h"
#include "tools/bake/StorySoundBaker.h"
#include "tools/bake/StoryVoiceBaker.h"
#include "tools/bake/UiSprites.h"

namespace {

// Face marks are drawn from glyphs this tall, well above the largest mark on a texture;
// labels of the atlas from smaller ones.
constexpr int kMarkGlyphPixels = 256;
constexpr int kLabelGlyphPixels = 96;

}  // namespace

void AssetBaker::Run(const Options& options) {
  const OutputTree out(options.outputFolder);
  const GlyphFont markFont(options.fontFile, kMarkGlyphPixels);
  const FaceTextureBaker faceTextures(markFont);
  std::vector<Sprite> sprites;
  for (DieKind kind : DieKinds::All()) {
    const DieModel model = DieModel::Build(kind);
    MeshBaker::Bake(model, out);
    // Keeps the painted canvases until the icons of this kind are drawn, so that no marking is
    // painted twice.
    std::map<Marking, Canvas> marks;
    for (Marking marking : Looks::Markings(kind)) {
      // The reference stays good while further markings are added, because a std::map does not
      // move its elements.
      const Canvas& painted = marks.emplace(marking, faceTextures.Paint(model, marking)).first->second;
      FaceTextureBaker::Write(model, marking, painted, out);
    }
    DieIcons::Draw(model, faceTextures, marks, sprites);
  }
  MaterialBaker::Bake(out);
  FeltBaker::Bake(out);
  const GlyphFont labelFont(options.fontFile, kLabelGlyphPixels);
  for (Sprite& sprite : UiSprites::Draw(labelFont)) sprites.push_back(std::move(sprite));
  AtlasBaker::Bake(sprites, out);
  SoundBaker::Bake(out);
  StoryPictureBaker::Bake(out);
  StorySoundBaker::Bake(out);
  StoryVoiceBaker::Bake(out);
}
