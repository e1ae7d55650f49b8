#pragma once

#include <memory>
#include <vector>

#include "engine/core/Template.h"

class ScenarioScreenLayout;
namespace engine {
class Camera;
class GameObject;
class LabelWidget;
class Scene;
class SpriteAtlas;
class TableLayout;
class TextureWidget;
}  // namespace engine

// The widgets of the scenario screen, before any view is attached to them.
struct ScenarioScreenParts {
  engine::Camera* uiCamera = nullptr;
  engine::GameObject* uiRoot = nullptr;
  std::shared_ptr<engine::SpriteAtlas> atlas;

  // The title: its own object (shown while the title shows) with the story's name and the
  // buttons TitleStart, TitleTest, TitleLoad, TitleAlbum and TitleConfig.
  engine::GameObject* title = nullptr;
  std::vector<engine::GameObject*> titleButtons;

  // The game screen, hidden while the title shows.
  engine::GameObject* gameView = nullptr;
  // Background and portrait: the current picture and, drawn over it, the one fading out.
  engine::TextureWidget* backgroundCurrent = nullptr;
  engine::TextureWidget* backgroundLast = nullptr;
  engine::TextureWidget* portraitCurrent = nullptr;
  engine::TextureWidget* portraitLast = nullptr;
  // The message window: its root (the plate with the tap area "MessageWindow"), the main
  // text, the speaker's name, and the row of buttons above it (MessageBack, MessageBackTop,
  // MessageSave, MessageQuickSave, MessageLoad, MessageQuickLoad, BacklogOpen).
  engine::GameObject* messageRoot = nullptr;
  engine::GameObject* messageWindow = nullptr;
  engine::LabelWidget* messageText = nullptr;
  engine::LabelWidget* nameText = nullptr;
  std::vector<engine::GameObject*> messageButtons;  // in the order above
  // The choices: a table that stacks the items "Selection:1", "Selection:2" …
  engine::TableLayout* selectionTable = nullptr;
  // The backlog screen (shown while open): a scrolling table of the items "BacklogItem:1" …
  // and its button BacklogClose.
  engine::GameObject* backlog = nullptr;
  engine::TableLayout* backlogTable = nullptr;
  engine::GameObject* backlogClose = nullptr;
  ScenarioScreenLayout* layout = nullptr;
};

// Builds the scenario screen's widgets for a portrait or landscape phone screen (the
// layout follows the screen when it turns). Buttons are simple buttons whose messages go
// to `handlers` objects set later by the scene (see ScenarioScene).
class ScenarioScreen {
 public:
  static constexpr float kItemWidth = 500.0f;
  static constexpr float kSelectionHeight = 72.0f;
  static constexpr float kBacklogItemHeight = 96.0f;
  static constexpr int kTextSize = 26;
  static constexpr int kRubySize = 14;

  static ScenarioScreenParts Build(engine::Scene& scene, int uiLayer);

  // The list items the views instantiate: a plate, a label and a simple button; the
  // selection item's object is named "Selection:N" and the backlog's "BacklogItem:N" by
  // the views from their index; the scene adds the views' item components.
  static engine::Template SelectionItem(const std::shared_ptr<engine::SpriteAtlas>& atlas, int uiLayer);
  static engine::Template BacklogItem(const std::shared_ptr<engine::SpriteAtlas>& atlas, int uiLayer);
  // A small label for one ruby over the main text.
  static engine::Template RubyLabel(int uiLayer);
};
