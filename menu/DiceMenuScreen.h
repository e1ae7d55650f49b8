#pragma once

#include <memory>

class DiceCameraTexture;
class DiceMain;
class DiceMenu;
namespace engine {
class GameObject;
class Scene;
class SpriteAtlas;
}  // namespace engine

// The scene values of the menu: the slide-in and the four trigger levels.
struct DiceMenuOptions {
  // The menu slides in from the right over this many virtual units, easing out.
  float scroolX = 700.0f;
  float scroolTime = 0.25f;
  // Hand motion: the share of pixels whose brightness changed by more than 16 levels
  // between two frames. A dark hand passing close to the lens changes a quarter of the
  // picture or more in the frames where its edge sweeps across (the synthetic hand 0.29 to
  // 0.31 in three frames as it comes and three as it goes, at 60 frames a second); sensor
  // noise changes about 1 % (the synthetic still picture 0.8 % on average, 1.3 % at most
  // over a minute), and walking with the phone shifts the picture by a pixel or two of 64,
  // which changes only its edges (2 to 4 % of the synthetic room for 1 to 3 pixels; a
  // busier room more, well under 0.17). At the default slider 0.8 the threshold is 0.17;
  // at 0 it is 0.05, at 1 it is 0.2.
  float minLvMotion = 0.05f;
  float maxLvMotion = 0.2f;
  // Shake: the length of the acceleration in g. At rest it is 1; walking peaks at about
  // 1.2 to 1.5 g, a firm shake of the hand reaches 2 to 3 g. At the default slider 0.8 the
  // threshold is 1.86 g; at 0 it is 1.3 g (a light shake), at 1 it is 2 g.
  float minLvAccel = 1.3f;
  float maxLvAccel = 2.0f;
};

// Builds the options menu under the UI root, hidden until the main screen's menu button
// opens it: the back button (MenuBack), the switches ToggleSound, ToggleMotion,
// ToggleAccel, ToggleFps and ToggleD10 with their on and off icons, the sliders
// SliderMotion and SliderAccel under their switches, and the links LinkReview,
// LinkTwitter, LinkLine and LinkCredit. Wires the menu to the controller and the camera.
DiceMenu& BuildDiceMenu(engine::Scene& scene, engine::GameObject& uiRoot, DiceMain& main, DiceCameraTexture* camera,
                        const std::shared_ptr<engine::SpriteAtlas>& atlas, const DiceMenuOptions& options = {});
