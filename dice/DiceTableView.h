#pragma once

#include "dice/IDiceTableView.h"
#include "dice/ui/DiceScreenBands.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class DiceArena;
class DiceMain;
class OrinCameraManager;
namespace engine {
class Camera;
}

// Fits the table to the dice and the screen. The arena takes the shape of the screen's
// window between the bands and an area that grows with the number of dice, so a few dice
// show big and a hundred still lie side by side; the table camera looks straight down and
// maps the arena's floor onto that window, with a strip of rim showing around it.
//
// When it changes: the arena grows whenever dice are added (nothing ends up outside it);
// it shrinks or changes its shape where the controller says no die moves (a set being
// built, a roll starting), and takes the window's new shape once every die rests after the
// screen has turned, grown where a die lies beyond it, so no resting die is moved. The camera
// follows the arena and the screen at once, and eases to the floor refitted after a turn.
class DiceTableView : public engine::Component, public IDiceTableView {
 public:
  engine::Ref<engine::Camera> camera3D;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<OrinCameraManager> cameraManager;
  engine::Ref<DiceArena> arena;
  engine::Ref<DiceMain> main;
  DiceScreenBands bands;
  // Floor area in square world units: at least `minArea`, and `areaPerDie` for each die.
  // The minimum keeps six dice or fewer at an outline radius of at least 48 pixels on a
  // 540 x 960 screen under a loaded banner with a 60 px top and 80 px bottom safe area
  // (scripts/layout-check, ten rolls each of 1, 2 and 6 dice: 46.6 px at 14, 48.7 px at
  // 12.5; at 12 a die of a crowded floor still slid a second after the result); 1.4 per
  // die keeps a hundred mostly lying flat.
  float minArea = 12.5f;
  float areaPerDie = 1.4f;
  // Neither side of the floor shorter than this, so a very wide window still leaves room
  // to roll across (the floor then fills the window's height and not its width).
  float minSide = 2.6f;
  // Width of the rim strip shown around the floor, as a share of the screen's shorter side.
  float rimShare = 0.035f;
  // Sphere radius of a die, so dice brought in stay clear of the walls.
  float dieRadius = 0.5f;
  // Seconds the camera takes to ease to the floor refitted after a turn of the screen.
  float turnEaseTime = 0.4f;

  void FitToDice(int count) override;

  // The floor size for `count` dice on a window of `aspect` (width / height).
  engine::Vector2 ArenaSizeFor(int count, float aspect) const;
  // The screen window (pixels, lower-left origin) the floor is fitted into, rim included.
  engine::Rect FloorWindow() const;
  // Places the camera so the arena's floor as it stands fills the window.
  void FitCamera();
  int fittedCount() const { return fittedCount_; }
  bool isEasing() const { return easing_; }

 protected:
  void LateUpdate() override;

 private:
  float RimPixels() const;
  float WindowAspect() const;
  void BringDiceInside() const;
  // The window's shape changed since the floor was fitted (a turn of the screen).
  bool WindowTurned() const;
  // The floor for `count` dice in the window's shape, grown evenly until it holds every
  // die lying on it where it lies; the camera eases to it.
  void RefitAroundDice(int count);
  // How far from the floor's centre, across and along, the dice on it reach.
  engine::Vector2 DiceReach() const;
  void EaseCameraToFit();
  void StepEase();

  int fittedCount_ = -1;
  float fittedAspect_ = 0.0f;
  bool easing_ = false;
  float easeElapsed_ = 0.0f;
  engine::Vector3 easeFrom_;
  engine::Vector3 easeTo_;
  engine::Rect fittedWindow_;
  engine::Rect fittedInner_;
  float fittedFov_ = 0.0f;
};
