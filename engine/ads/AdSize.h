#pragma once

namespace engine::ads {

// A banner's size in screen pixels.
struct AdSize {
  int width = 320;
  int height = 50;

  // The anchored adaptive banner for a full-width slot: its height follows the width (50 at
  // 320, as the standard banner), and never takes more than an eighth of the screen's height.
  static AdSize AnchoredAdaptive(int screenWidth, int screenHeight);

  bool operator==(const AdSize&) const = default;
};

}  // namespace engine::ads
