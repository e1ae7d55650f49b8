#include "app/MainScreenArrangement.h"

#include <algorithm>
#include <cmath>

#include "catalog/SelectItems.h"
#include "dice/DiceTableView.h"
#include "dice/ui/OrinCameraManager.h"
#include "dice/ui/OrinScreenLayout.h"
#include "dice/ui/OrinUIPanelClippingCamera2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetAnchor.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "shell/AnchorOffsetY.h"

namespace {

void MoveTo(engine::GameObject* object, float x, float y) {
  if (!object) return;
  // A reference into the transform, so the assignment moves the object itself; z is kept as it
  // was.
  engine::Vector3& position = object->transform().localPosition;
  position = {x, y, position.z};
}

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void MainScreenArrangement::Place(engine::WidgetAnchor& anchor, ScreenPlace portrait, ScreenPlace landscape) {
  placed.push_back({&anchor, portrait, landscape});
}

void MainScreenArrangement::Refresh() {
  float aspect = OrinScreenLayout::ScreenAspect();
  bool turned = arrangedAspect_ == 0.0f || !engine::MathUtil::Approximately(aspect, arrangedAspect_);
  arrangedAspect_ = aspect;
  landscape_ = IsLandscape(aspect);
  // The camera manager boxes the UI again whenever it refreshes.
  engine::Rect wholeScreen(0.0f, 0.0f, 1.0f, 1.0f);
  if (landscape_ && uiCamera && !SameRect(uiCamera->rect, wholeScreen)) uiCamera->rect = wholeScreen;
  pickerOpen_ = picker.picker && picker.picker->gameObject().activeInHierarchy();
  // The banner and the safe area change the room after the screen was arranged.
  float scale = FittingColumnScale();
  bool rescaled = std::fabs(scale - columnScale_) > 0.001f;
  columnScale_ = scale;
  if (turned || rescaled) Arrange();
  FollowInsets();
}

DiceScreenBands MainScreenArrangement::bands() const {
  DiceScreenBands shown = layout.Bands(landscape_);
  if (pickerOpen_) shown.bottom = std::max(shown.bottom, pickerLayout.StripTop(landscape_));
  float top = topInset ? -topInset->offsetLog : 0.0f;
  float bottom = bottomInset ? bottomInset->offsetLog : 0.0f;
  return shown.WithInsets(top, bottom);
}

// The picker opens and closes, the banner loads and the safe area changes after the screen
// was arranged.
void MainScreenArrangement::FollowInsets() {
  if (!view) return;
  DiceScreenBands now = bands();
  if (!(view->bands == now)) view->bands = now;
}

// Scales the virtual height by the viewport's shape: a height of 640 over 1600x800 pixels gives
// 1280.
float MainScreenArrangement::VirtualWidth() const {
  if (!uiCamera || !cameraManager) return 0.0f;
  engine::Rect pixels = uiCamera->pixelRect();
  return pixels.height > 0.0f ? static_cast<float>(cameraManager->CurrentHeight()) * pixels.width / pixels.height
                              : 0.0f;
}

float MainScreenArrangement::FittingColumnScale() const {
  if (!landscape_ || !cameraManager) return 1.0f;
  float top = topInset ? -topInset->offsetLog : 0.0f;
  float bottom = bottomInset ? bottomInset->offsetLog : 0.0f;
  float room = static_cast<float>(cameraManager->CurrentHeight()) - top - bottom;
  return std::clamp(room / layout.ColumnHeight(), kSmallestColumnScale, 1.0f);
}

void MainScreenArrangement::Arrange() {
  for (const Placed& element : placed) {
    engine::WidgetAnchor* anchor = element.anchor.get();
    if (!anchor) continue;
    const ScreenPlace& place = landscape_ ? element.landscape : element.portrait;
    anchor->side = place.side;
    anchor->pixelOffset = place.offset * columnScale_;
    engine::Vector3 scale = engine::Vector3::one() * columnScale_;
    anchor->transform().localScale = scale;
    // A button's press springs back to the size it is arranged at.
    if (auto* button = anchor->gameObject().GetComponent<OrinVistaSimpleButton>()) button->defaultScale = scale;
    // Anchors follow in their own update; moved now, the frame being drawn has them in place.
    anchor->Reposition();
  }
  ArrangePicker();
  if (view) view->bands = bands();
}

void MainScreenArrangement::ArrangePicker() {
  float stripY = landscape_ ? pickerLayout.landscapeStripY : pickerLayout.stripY;
  float stripX = 0.0f;
  float backX = 0.0f;
  int clipWidening = 0;
  if (landscape_ && cameraManager) {
    // The strip spans the table's width left of the column, the back button stands in it.
    float width = VirtualWidth();
    stripX = -layout.columnWidth * 0.5f;
    backX = width * 0.5f - layout.columnWidth * 0.5f;
    clipWidening = static_cast<int>(width - layout.columnWidth) - cameraManager->CurrentWidth();
  }
  MoveTo(picker.stripBackdrop, stripX, stripY);
  MoveTo(picker.stripHolder, stripX, stripY);
  if (picker.stripClip) picker.stripClip->offsetSize = clipWidening;
  // In landscape the strip runs along the bottom edge under the column too: the back button
  // stands above it.
  float backY = pickerLayout.backY;
  if (landscape_) {
    backY = std::max(backY, pickerLayout.StripTop(true) + layout.rowGap + pickerLayout.backButtonSize * 0.5f);
  }
  MoveTo(picker.pickerBack, backX, backY);

  if (picker.removeBar) {
    picker.removeBar->side = landscape_ ? engine::Pivot::BottomRight : engine::Pivot::Bottom;
    picker.removeBar->pixelOffset = {landscape_ ? -layout.columnWidth * 0.5f : 0.0f, 0.0f};
    picker.removeBar->Reposition();
  }
  MoveTo(picker.removeBack, 0.0f, pickerLayout.backY);
  if (landscape_) {
    MoveTo(picker.removeClear, 0.0f, pickerLayout.landscapeClearY);
  } else {
    MoveTo(picker.removeClear, pickerLayout.clearButtonX, pickerLayout.backY);
  }
}
