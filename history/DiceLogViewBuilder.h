#pragma once

#include <memory>

#include "engine/core/Template.h"

class DiceLogView;
class DiceMain;
class OrinCameraManager;
namespace engine {
class GameObject;
class Scene;
class SpriteAtlas;
}  // namespace engine

// Builds the history screen under the UI root, hidden, and gives it to the controller:
// the back and clear buttons ("LogBack", "LogClear"), the list of rows ("LogList") and its
// arrow ("LogScrollAllow").
class DiceLogViewBuilder {
 public:
  static constexpr const char* kItemTag = "LogItem";

  static DiceLogView& Build(engine::Scene& scene, engine::GameObject& uiRoot, DiceMain& main,
                            const std::shared_ptr<engine::SpriteAtlas>& atlas, OrinCameraManager* cameraManager);
  // One row: its touch box, background, position, total and a parent for the icons.
  static engine::Template RowTemplate(const std::shared_ptr<engine::SpriteAtlas>& atlas, int layer);
};
