#pragma once

#include <memory>

class OrinUiDialog1Button;
class OrinUiDialog2Button;
class OrinUiDialog3Button;
class OrinUiFilter;
class OrinUiSystem;
namespace engine {
class GameObject;
class Scene;
class SpriteAtlas;
}  // namespace engine

struct CommonDialogsParts {
  OrinUiSystem* system = nullptr;
  OrinUiFilter* filter = nullptr;
  OrinUiDialog1Button* dialog1Button = nullptr;
  OrinUiDialog2Button* dialog2Button = nullptr;
  OrinUiDialog3Button* dialog3Button = nullptr;
  OrinUiDialog2Button* dialogGameExit = nullptr;
};

// Builds the shared modal pieces under a UI root: the filter (on the common layer), the
// one-, two- and three-button dialogs in front of it, the quit question on the system
// layer with its own blocker, and the busy indicator; all hidden until opened. The
// buttons a script aims at are "Dialog1Button", "Dialog2Button1", "Dialog2Button2",
// "Dialog3Button1" ... "Dialog3Button3", "DialogExitYes" and "DialogExitNo".
CommonDialogsParts BuildCommonDialogs(engine::Scene& scene, engine::GameObject& uiRoot,
                                      const std::shared_ptr<engine::SpriteAtlas>& atlas);
