#include "tools/bake/AssetBaker.h"

#include "tools/bake/DieModel.h"
#include "tools/bake/FaceTextureBaker.h"
#include "tools/bake/GlyphFont.h"
#include "tools/bake/MaterialBaker.h"
#include "tools/bake/MeshBaker.h"
#include "tools/bake/OutputTree.h"

namespace {

// Face marks are drawn from glyphs this tall, well above the largest mark on a texture.
constexpr int kMarkGlyphPixels = 256;

}  // namespace

void AssetBaker::Run(const Options& options) {
  const OutputTree out(options.outputFolder);
  const GlyphFont markFont(options.fontFile, kMarkGlyphPixels);
  const FaceTextureBaker faceTextures(markFont);
  for (DieKind kind : DieKinds::All()) {
    const DieModel model = DieModel::Build(kind);
    MeshBaker::Bake(model, out);
    faceTextures.Bake(model, out);
  }
  MaterialBaker::Bake(out);
}
