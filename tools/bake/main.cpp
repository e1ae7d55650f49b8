// dice-bake: writes the die meshes, face textures, materials, UI atlas, sound effects and
// the sample story's pictures, music and voices into an asset folder. The output depends
// only on this program, the font and the speech synthesiser (espeak-ng, when installed).

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "tools/bake/AssetBaker.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: dice-bake --out DIR [--font FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  AssetBaker::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--out" && i + 1 < argc)
      options.outputFolder = argv[++i];
    else if (argument == "--font" && i + 1 < argc)
      options.fontFile = argv[++i];
    else
      return Usage();
  }
  if (options.outputFolder.empty()) return Usage();
  try {
    AssetBaker::Run(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "dice-bake: %s\n", error.what());
    return 1;
  }
  return 0;
}
