/*
 * Works out one vertical shift from the safe area and the two requested offsets, then applies it
 * to the anchor or the transform. Refresh stores the screen size it worked with, and Update
 * compares against that to decide when to run it again. An anchored element is placed from the
 * offset saved in Awake, so repeated refreshes do not add up.
 */
#include "shell/AnchorOffsetY.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/ui/WidgetAnchor.h"
#include "shell/IOrinVirtualScreen.h"

void AnchorOffsetY::Awake() {
  anchor = gameObject().GetComponent<engine::WidgetAnchor>();
  if (engine::WidgetAnchor* own = anchor.get()) {
    defaultRelativeOffset = own->relativeOffset;
    DefaultLocal = transform().localPosition;
  }
  Refresh();
}

void AnchorOffsetY::Update() {
  if (engine::Screen::width() != ScreenWidth || engine::Screen::height() != ScreenHeight) Refresh();
}

void AnchorOffsetY::SetOffset(float offset, float localOffset) {
  ScreenOffset = offset;
  LocalOffset = localOffset;
  Refresh();
}

// With a height of 2000 and a safe area ending at 1900, the top gives -100, a move down.
float AnchorOffsetY::SafeAreaScreen() const {
  engine::Rect safe = engine::Screen::safeArea();
  if (isUpSide) return safe.yMax() - static_cast<float>(engine::Screen::height());
  return safe.y;
}

// Without a camera manager, one 2D unit equals one pixel.
float AnchorOffsetY::CurrentHeight() const {
  return static_cast<float>(cameraManager ? cameraManager->CurrentHeight() : engine::Screen::height());
}

// At 2000 pixels and a virtual height of 1000, 100 pixels become 50 units.
float AnchorOffsetY::ScreenToLocalOffset(float screenOffset) const {
  return CurrentHeight() * screenOffset / static_cast<float>(engine::Screen::height());
}

void AnchorOffsetY::Refresh() {
  ScreenWidth = engine::Screen::width();
  ScreenHeight = engine::Screen::height();
  float screen = SafeAreaScreen() + ScreenOffset;
  screenOffsetLog = screen;
  Apply(LocalOffset + ScreenToLocalOffset(screen));
}

void AnchorOffsetY::Apply(float y) {
  offsetLog = y;
  if (engine::WidgetAnchor* own = anchor.get()) {
    // The relative offset is a fraction of the height: 50 units of 1000 add 0.05.
    own->relativeOffset = {defaultRelativeOffset.x, defaultRelativeOffset.y + y / CurrentHeight()};
    // Moved now, so the frame being drawn already has the element in its place.
    own->Reposition();
    return;
  }
  transform().localPosition = DefaultLocal + engine::Vector3(0.0f, y, 0.0f);
}
