#pragma once

#include <vector>

#include "engine/render/SpriteBatch.h"

namespace engine {

// Draws the platform's busy indicator (engine::ActivityIndicator) over the finished frame:
// twelve spokes around the centre of the screen, the brightest one stepping round by one
// spoke every 1/12 s and the others fading behind it.
class ActivityIndicatorDrawer {
 public:
  static constexpr int kSpokes = 12;
  static constexpr float kStepSeconds = 1.0f / 12.0f;

  // The spokes' triangles in screen pixels (origin lower left) at `seconds` of real time,
  // for a screen of `width` x `height`; empty while the indicator is stopped.
  static std::vector<SpriteBatch::Vertex> Spokes(float seconds, int width, int height);
  // Needs a current GL context; draws nothing while the indicator is stopped or where the
  // platform shows it outside the frame.
  static void Draw(float seconds, int width, int height);
};

}  // namespace engine
