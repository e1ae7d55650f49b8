#pragma once

#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Widget.h"

class DiceScrollAllow;
class OrinCameraManager;
class OrinVistaSimpleButton;
namespace engine {
class GameObject;
class LabelWidget;
class Scene;
class SpriteAtlas;
class ScrollView;
class SpriteWidget;
}  // namespace engine

// The pieces the history and bookmark screens share: the full-screen frame that slides
// in and carries the other parts' anchors, the title, buttons that send a message to the
// screen, a list's clipping scroll panel and its "more below" arrow.
class HistoryScreenParts {
 public:
  static const engine::Color kPanelColor;
  static const engine::Color kTextColor;

  // The screen's root under `uiRoot`, hidden until opened, on the front UI layer.
  static engine::GameObject& Root(engine::Scene& scene, engine::GameObject& uiRoot, std::string name);
  // A frame as large as the screen that blocks touches to what lies behind it.
  static engine::Widget& Frame(engine::Scene& scene, engine::GameObject& root,
                               const std::shared_ptr<engine::SpriteAtlas>& atlas);
  // `object` kept at a side of the frame.
  static void Pin(engine::GameObject& object, engine::Widget& frame, engine::Pivot side, engine::Vector2 offset);
  static engine::LabelWidget& Title(engine::Scene& scene, engine::Widget& frame, std::string key);
  static engine::LabelWidget& Label(engine::Scene& scene, engine::GameObject& parent, std::string name, int fontSize,
                                    engine::Vector3 position);
  // A plate with a touch box that sends `message` to `target` when tapped.
  static OrinVistaSimpleButton& Button(engine::Scene& scene, engine::GameObject& parent, std::string name,
                                       const std::shared_ptr<engine::SpriteAtlas>& atlas, engine::Vector2 size,
                                       engine::GameObject& target, std::string message);
  static engine::SpriteWidget& Icon(engine::Scene& scene, engine::GameObject& parent,
                                    const std::shared_ptr<engine::SpriteAtlas>& atlas, std::string spriteName);
  // A clipping scroll panel whose window follows the screen's virtual size.
  static engine::GameObject& ScrollPanel(engine::Scene& scene, engine::GameObject& parent, std::string name,
                                         OrinCameraManager* cameraManager, bool vertical, engine::Vector2 clipSize,
                                         int offsetSize);
  // The arrow pointing `degrees` counter-clockwise from the right that shows while an item
  // tagged `itemTag` lies under `hitRect` and `list` can still scroll that way.
  static DiceScrollAllow& ScrollArrow(engine::Scene& scene, engine::GameObject& parent, std::string name,
                                      const std::shared_ptr<engine::SpriteAtlas>& atlas, float degrees,
                                      std::string itemTag, engine::Rect hitRect, engine::ScrollView& list);
};
