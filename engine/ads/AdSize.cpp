/*
 * Scales a 320 by 50 banner to the screen's width, within limits: 1080 by 1920 gives 168.75,
 * rounded to 169, under the cap of 240.
 */
#include "engine/ads/AdSize.h"

#include <algorithm>
#include <cmath>

namespace engine::ads {

AdSize AdSize::AnchoredAdaptive(int screenWidth, int screenHeight) {
  int width = std::max(screenWidth, 1);
  int height = static_cast<int>(std::lround(static_cast<double>(width) * 50.0 / 320.0));
  int tallest = std::max(screenHeight / 8, 1);
  return {width, std::clamp(height, 1, tallest)};
}

}  // namespace engine::ads
