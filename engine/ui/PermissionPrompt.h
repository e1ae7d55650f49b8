#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class LabelWidget;
class Scene;
class SpriteAtlas;

// The system's permission prompt, drawn over the app the way a phone's own dialog covers
// it: a dimmed backdrop that swallows touches, the question and three answers
// (PermissionAllow, PermissionDeny, PermissionDenyAlways). It shows itself while
// Permission has a request waiting and hands the tapped answer back to it. Its texts
// follow the system language, as the system's own would.
class PermissionPrompt : public Component {
 public:
  ENGINE_MESSAGES(PermissionPrompt)

  // Local z under the UI root: in front of every layer of the app.
  static constexpr float kFrontZ = -250.0f;

  Ref<GameObject> dialog;  // shown while a request waits
  Ref<LabelWidget> question;

  // Builds the prompt under `uiRoot` with sprites of `atlas` ("white", "panel", "button").
  static PermissionPrompt& Build(Scene& scene, GameObject& uiRoot, const std::shared_ptr<SpriteAtlas>& atlas);

  void OnTapAllow();
  void OnTapDeny();
  void OnTapDenyAlways();

  // The question for a permission in the system language.
  static std::string QuestionText(const std::string& permission);

 protected:
  void Update() override;
};

}  // namespace engine
