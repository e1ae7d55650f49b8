#pragma once

#include <memory>

#include "engine/core/Template.h"

class DiceFavorite;
class DiceMain;
class DiceSaveView;
class OrinCameraManager;
namespace engine {
class GameObject;
class Scene;
class SpriteAtlas;
class SpriteWidget;
}  // namespace engine

// Builds the bookmark screen under the UI root, hidden, and gives it to the controller:
// the strip of cards ("BookmarkStrip", each card "BookmarkCard" with its "BookmarkRemove"),
// the buttons "BookmarkOpen", "BookmarkAdd" and "BookmarkBack", and the strip's arrow
// ("BookmarkScrollAllow"). The main screen's indicator gets its
// component here too.
class DiceSaveViewBuilder {
 public:
  static constexpr const char* kItemTag = "SaveItem";

  static DiceSaveView& Build(engine::Scene& scene, engine::GameObject& uiRoot, DiceMain& main,
                             const std::shared_ptr<engine::SpriteAtlas>& atlas, OrinCameraManager* cameraManager);
  static engine::Template CardTemplate(const std::shared_ptr<engine::SpriteAtlas>& atlas, int layer);
  // Makes `sprite` on the main screen's indicator slot show whether the table's set is bookmarked.
  static DiceFavorite& AddIndicator(engine::GameObject& slot, engine::SpriteWidget& sprite, DiceMain& main);
};
