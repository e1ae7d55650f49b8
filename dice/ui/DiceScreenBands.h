#pragma once

#include "engine/core/Rect.h"

class OrinCameraManager;
namespace engine {
class Camera;
}

// The main screen's bands, in virtual units of the 2D layout measured from the edges of the
// UI's viewport: in portrait the top band holds the set title, the total label and the
// result panel, the bottom band the controls above the banner slot; in landscape the
// controls, the total and the panel stand in a band at the right and the title in a thin
// top band. The dice table's visible floor is what lies between them inside the UI's
// viewport, so a die never rests under anything shown in a band, and the marks that follow
// the dice (drawn by the UI camera) are never cut off at its sides.
struct DiceScreenBands {
  float top = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;
  float right = 0.0f;

  // These bands grown by the room the screen's edges take besides: the safe area's insets
  // and the banner, in the same virtual units.
  DiceScreenBands WithInsets(float topInset, float bottomInset) const {
    return {top + topInset, bottom + bottomInset, left, right};
  }
  bool operator==(const DiceScreenBands&) const = default;

  // The screen rectangle between the bands, in pixels with the origin at the lower left:
  // the UI camera's viewport less each band.
  engine::Rect FloorWindow(const OrinCameraManager& layout, const engine::Camera& uiCamera) const;
};
