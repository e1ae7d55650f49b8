#include "dice/TutorialControlsBuilder.h"

#include "dice/DiceMain.h"
#include "dice/DiceSoundManager.h"
#include "dice/DiceTutorialButton.h"
#include "dice/DiceTutorialSpotlight.h"
#include "dice/ui/OrinVistaOffsetZ.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetAnchor.h"
#include "engine/ui/WidgetBuilder.h"
#include "framework/views/OrinVistaSimpleButton.h"

namespace {

using engine::WidgetBuilder;

const engine::Color kPointerColor{1.0f, 0.84f, 0.25f, 1.0f};
const engine::Color kSkipColor{0.96f, 0.96f, 0.93f, 1.0f};
const engine::Color kSkipTextColor{0.12f, 0.16f, 0.14f, 1.0f};
constexpr float kPointerSize = 96.0f;
constexpr float kCameraPointerSize = 64.0f;
constexpr float kBob = 18.0f;
constexpr float kBobTime = 0.45f;

// The arrow (pointing down in the atlas), turned by `angle` degrees, bobbing along its
// direction for as long as it is shown.
engine::GameObject& AddArrow(engine::Scene& scene, engine::GameObject& parent,
                             const std::shared_ptr<engine::SpriteAtlas>& atlas, float angle) {
  // The arrow is a child of its own so that the tween moves only this object; the parent keeps the
  // position its caller gave it.
  engine::GameObject& arrow = WidgetBuilder::AddChild(scene, "Arrow", parent);
  arrow.transform().localRotation = engine::Quaternion::Euler(0.0f, 0.0f, angle);
  engine::SpriteWidget& sprite = WidgetBuilder::AddSprite(arrow, atlas, "icon_pointer");
  sprite.SetDimensions(kPointerSize, kPointerSize);
  sprite.color = kPointerColor;
  sprite.depth = 5;
  // Only y is animated, so the angle has to be 0 or 180. At 0 the arrow points down and swings to
  // -18, at 180 it points up and swings to +18, taking 0.45 s each way.
  float towards = angle == 0.0f ? -kBob : kBob;
  engine::Tween::MoveTo(arrow, engine::TweenArgs::Hash("y", towards, "time", kBobTime, "islocal", true, "easetype",
                                                       engine::EaseType::EaseInOutQuad, "looptype",
                                                       engine::LoopType::PingPong));
  return arrow;
}

// Shown for the whole roll-button phase: the roll button's touch box and picture in front
// of the filter, whether or not its pointer still shows.
engine::GameObject& AddRollButtonLift(engine::Scene& scene, engine::GameObject& rollButton) {
  engine::GameObject& lift = WidgetBuilder::AddChild(scene, "TutorialRollButtonLift", rollButton);
  auto* layer = rollButton.GetComponent<OrinVistaOffsetZ>();
  lift.AddComponent<DiceTutorialSpotlight>()->control = layer;
  auto* box = lift.AddComponent<DiceTutorialButton>();
  box->boxCollider = rollButton.GetComponent<engine::TouchBox>();
  box->uiOffsetZ = layer;
  lift.SetActive(false);
  return lift;
}

engine::GameObject& AddRollButtonPointer(engine::Scene& scene, engine::GameObject& rollButton, DiceMain& main,
                                         const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  engine::GameObject& pointer = WidgetBuilder::AddChild(scene, "TutorialRollButton", rollButton);
  float above = rollButton.GetComponent<engine::TouchBox>()->size.y * 0.5f + kPointerSize * 0.6f;
  pointer.transform().localPosition = {0.0f, above, -1.0f};
  AddArrow(scene, pointer, atlas, 0.0f);
  // Touching the pointer counts as touching the button it points at, so it is lifted too.
  engine::TouchBox& pointerBox = WidgetBuilder::AddTouchBox(pointer, {kPointerSize, kPointerSize});
  auto* pointerLift = pointer.AddComponent<DiceTutorialButton>();
  pointerLift->boxCollider = &pointerBox;
  pointerLift->uiOffsetZ = rollButton.GetComponent<OrinVistaOffsetZ>();
  auto* tap = pointer.AddComponent<OrinVistaSimpleButton>();
  tap->target = &main.gameObject();
  tap->functionName = "OnPushedRollButtonTutorial";
  tap->se = DiceSoundManager::SE::NONE;
  pointer.SetActive(false);
  return pointer;
}

// Where the roll button is, which the filter holds during the camera phase: it stands in
// the controls' band in every orientation (the screen's arrangement places both alike), so
// it never covers a die, and it is where the player's thumb already is. On the system
// layer, in front of the filter.
engine::GameObject& AddSkip(engine::Scene& scene, engine::GameObject& uiRoot, engine::GameObject& rollButton,
                            DiceMain& main, const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  engine::GameObject& skip = WidgetBuilder::AddChild(scene, "TutorialSkip", uiRoot);
  OrinVistaOffsetZ::Place(skip, OrinVistaOffsetZ::NAME_UI_SYSTEM);
  const auto* place = rollButton.GetComponent<engine::WidgetAnchor>();
  WidgetBuilder::Anchor(skip, place->side, place->pixelOffset);
  engine::Vector3 box = rollButton.GetComponent<engine::TouchBox>()->size;
  engine::Vector2 size(box.x, box.y);
  engine::SpriteWidget& plate = WidgetBuilder::AddSprite(skip, atlas, "button");
  plate.type = engine::SpriteType::Sliced;
  plate.SetDimensions(size.x, size.y);
  plate.color = kSkipColor;
  plate.depth = 2;
  WidgetBuilder::AddTouchBox(skip, size);
  auto* tap = skip.AddComponent<OrinVistaSimpleButton>();
  tap->target = &main.gameObject();
  tap->functionName = "OnTapSkipTutorilal";
  engine::GameObject& caption = WidgetBuilder::AddChild(scene, "Caption", skip);
  caption.transform().localPosition = {0.0f, 0.0f, -0.1f};
  engine::LabelWidget& label = WidgetBuilder::AddLabel(caption, 30, kSkipTextColor);
  label.key = "TUTORIAL_SKIP";
  label.depth = 3;
  return skip;
}

}  // namespace

TutorialControlsParts BuildTutorialControls(engine::Scene& scene, engine::GameObject& uiRoot,
                                            engine::GameObject& rollButton, DiceMain& main,
                                            const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  engine::Scene::AwakeBatch batch(scene);
  TutorialControlsParts parts;
  parts.rollButtonPointer = &AddRollButtonPointer(scene, rollButton, main, atlas);
  main.tutorialRollButtonIcon = parts.rollButtonPointer;
  main.tutorialRollButtonLift = &AddRollButtonLift(scene, rollButton);

  // In front of the filter, which blocks everything else while the camera phase runs.
  engine::GameObject& camera = WidgetBuilder::AddChild(scene, "TutorialCamera", uiRoot);
  OrinVistaOffsetZ::Place(camera, OrinVistaOffsetZ::NAME_UI_SYSTEM);
  engine::GameObject& pointer = WidgetBuilder::AddChild(scene, "Pointer", camera);
  // Right under the top edge, towards the front camera, beside the set's title; the camera
  // symbol beside it.
  WidgetBuilder::Anchor(pointer, engine::Pivot::Top, {-kCameraPointerSize * 1.8f, -kCameraPointerSize * 0.5f});
  AddArrow(scene, pointer, atlas, 180.0f).GetComponent<engine::SpriteWidget>()->SetDimensions(kCameraPointerSize,
                                                                                               kCameraPointerSize);
  engine::GameObject& lens = WidgetBuilder::AddChild(scene, "Camera", pointer);
  lens.transform().localPosition = {-kCameraPointerSize * 1.2f, 0.0f, 0.0f};
  engine::SpriteWidget& icon = WidgetBuilder::AddSprite(lens, atlas, "icon_camera");
  icon.SetDimensions(kCameraPointerSize, kCameraPointerSize);
  icon.color = kPointerColor;
  parts.cameraPointer = &camera;
  main.tutorialCameraIcon = &camera;
  camera.SetActive(false);

  parts.skip = &AddSkip(scene, uiRoot, rollButton, main, atlas);
  main.tutorialSkip = parts.skip;
  parts.skip->SetActive(false);
  return parts;
}
