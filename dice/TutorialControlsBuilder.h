#pragma once

#include <memory>

class DiceMain;
namespace engine {
class GameObject;
class Scene;
class SpriteAtlas;
}  // namespace engine

struct TutorialControlsParts {
  engine::GameObject* rollButtonPointer = nullptr;
  engine::GameObject* cameraPointer = nullptr;
  engine::GameObject* skip = nullptr;
};

// Builds the first-run tutorial's pointers, hidden until the controller shows them: one
// over the roll button, with the lift that brings the button in front of the filter for the
// whole roll-button phase, and one at the top of the screen towards the camera; and the
// camera phase's skip control "TutorialSkip", laid over the roll button. Wires them to the
// controller.
TutorialControlsParts BuildTutorialControls(engine::Scene& scene, engine::GameObject& uiRoot,
                                            engine::GameObject& rollButton, DiceMain& main,
                                            const std::shared_ptr<engine::SpriteAtlas>& atlas);
