/*
 * Converts the bands from virtual units to pixels and cuts them off the UI camera's viewport.
 */
#include "dice/ui/DiceScreenBands.h"

#include <algorithm>

#include "dice/ui/OrinCameraManager.h"
#include "engine/render/Camera.h"

engine::Rect DiceScreenBands::FloorWindow(const OrinCameraManager& layout, const engine::Camera& uiCamera) const {
  engine::Rect ui = uiCamera.pixelRect();
  // A viewport 1920 pixels high over 960 units gives 2 pixels per unit, so a band of 100 takes
  // 200. The lower limit of 1 prevents a division by zero.
  float pixelsPerUnit = ui.height / static_cast<float>(std::max(layout.CurrentHeight(), 1));
  float floorBottom = ui.y + bottom * pixelsPerUnit;
  float floorTop = ui.yMax() - top * pixelsPerUnit;
  float floorLeft = ui.x + left * pixelsPerUnit;
  float floorRight = ui.xMax() - right * pixelsPerUnit;
  return {floorLeft, floorBottom, std::max(floorRight - floorLeft, 1.0f), std::max(floorTop - floorBottom, 1.0f)};
}
