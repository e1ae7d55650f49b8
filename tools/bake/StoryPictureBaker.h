#pragma once

#include <string>
#include <vector>

#include "tools/bake/Canvas.h"
#include "tools/bake/OutputTree.h"

// Paints the sample story's pictures from shapes: two night backgrounds (a veranda with a
// wind chime, a hill over the town's lights) and the event picture of a meteor shower,
// 1280 × 960 so that they fill a portrait and a landscape screen alike; and the two
// characters' portraits, 480 × 720 on a clear ground, one per face (Hina: normal, smile,
// sad; Aoi: normal, smile).
class StoryPictureBaker {
 public:
  static constexpr int kBackgroundWidth = 1280;
  static constexpr int kBackgroundHeight = 960;
  static constexpr int kPortraitWidth = 480;
  static constexpr int kPortraitHeight = 720;

  struct Picture {
    std::string path;  // in the asset tree
    Canvas canvas;
  };

  static std::vector<Picture> Paint();
  static void Bake(const OutputTree& out);
};
