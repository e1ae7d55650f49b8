#pragma once

#include <vector>

#include "app/MainControls.h"
#include "catalog/PickerScreenBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnchorOffsetY;
class DiceTableView;
class OrinCameraManager;
namespace engine {
class Camera;
class WidgetAnchor;
}  // namespace engine

// Lays the main screen out for the screen's shape, portrait or landscape (wider than tall),
// and again whenever the screen turns or changes its shape: every anchored element moves to
// its place for the shape, the picker's strip and the back buttons with them, and the
// table's view gets the bands of the shape (it refits its camera at once, and the floor's
// shape when the next roll starts, as for any change of the window).
//
// In landscape the UI's viewport is widened to the whole screen after the camera manager
// has boxed it, so the column at the right edge stands at the screen's edge and the marks
// over the table are drawn wherever the table shows; the virtual height stays as the
// manager set it. Where the safe area and the banner leave the column less height than it
// needs, its elements are set smaller, all by one scale and towards the edges they are
// anchored to, so that the total's head stays clear of the kind buttons.
class MainScreenArrangement : public engine::Component {
 public:
  struct Placed {
    engine::Ref<engine::WidgetAnchor> anchor;
    ScreenPlace portrait;
    ScreenPlace landscape;
  };

  MainControlsLayout layout;
  PickerScreenLayout pickerLayout;
  PickerScreenParts picker;
  std::vector<Placed> placed;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<OrinCameraManager> cameraManager;
  engine::Ref<DiceTableView> view;
  // What the safe area and the banner move the bottom rows up and the top band down by; the
  // table's bands grow by as much.
  engine::Ref<AnchorOffsetY> bottomInset;
  engine::Ref<AnchorOffsetY> topInset;

  // Moves `anchor` to `portrait` or `landscape` with the screen.
  void Place(engine::WidgetAnchor& anchor, ScreenPlace portrait, ScreenPlace landscape);
  // Arranges the screen for its shape now when that changed since the last arrangement.
  void Refresh();
  bool landscape() const { return landscape_; }
  // The scale of the column's elements: 1 in portrait and wherever the column fits.
  float columnScale() const { return columnScale_; }
  // Never smaller than this, so that every text stays 12 px tall on a screen 768 px tall
  // (the "NEW" badge is the smallest) and every button a target: with less room still the
  // column's head reaches over its top buttons.
  static constexpr float kSmallestColumnScale = 0.75f;
  // The shape's bands, grown by the safe area's insets and the banner; while the picker is
  // open the bottom one reaches up to the top of its strip, so that no die shows under the
  // strip that takes the touches there.
  DiceScreenBands bands() const;

  static bool IsLandscape(float screenAspect) { return screenAspect > 1.0f; }

 protected:
  void Start() override { Refresh(); }
  // After the camera manager's check, which re-boxes the UI when the screen's shape changes.
  void LateUpdate() override { Refresh(); }

 private:
  void Arrange();
  void ArrangePicker();
  void FollowInsets();
  float VirtualWidth() const;
  float FittingColumnScale() const;

  bool landscape_ = false;
  bool pickerOpen_ = false;
  float arrangedAspect_ = 0.0f;
  float columnScale_ = 1.0f;
};
