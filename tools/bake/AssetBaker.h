#pragma once

#include <filesystem>

// Bakes every generated asset into one folder.
class AssetBaker {
 public:
  struct Options {
    std::filesystem::path outputFolder;
    std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  };

  static void Run(const Options& options);
};
