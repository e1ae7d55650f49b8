#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/ButtonMessage.h"
#include "engine/ui/Widget.h"

namespace engine {

class GameObject;
class LabelWidget;
class Scene;
class SpriteAtlas;
class SpriteWidget;
class TouchBox;
class WidgetAnchor;

// The small steps every screen builder repeats: a child under a parent, an anchor, a
// sprite from the atlas, a label, a touch box, a touch event forwarded as a named message.
class WidgetBuilder {
 public:
  // A new object under `parent`, at its origin and on its layer.
  static GameObject& AddChild(Scene& scene, std::string name, GameObject& parent);
  // Keeps `object` at a side or corner of the screen (or of `container`), moved by `offset`.
  static WidgetAnchor& Anchor(GameObject& object, Pivot side, Vector2 offset, Widget* container = nullptr);
  static SpriteWidget& AddSprite(GameObject& object, const std::shared_ptr<SpriteAtlas>& atlas,
                                 std::string spriteName);
  static LabelWidget& AddLabel(GameObject& object, int fontSize, Color color);
  // A button's face: a plate sprite (nine-sliced when it has borders) on `object` and an
  // icon sprite centred in front of it on a child named "Icon"; returns the icon.
  static SpriteWidget& AddPlateWithIcon(Scene& scene, GameObject& object, const std::shared_ptr<SpriteAtlas>& atlas,
                                        std::string plateSprite, Vector2 plateSize, Color plateColor,
                                        std::string iconSprite, float iconSize, Color iconColor);
  static TouchBox& AddTouchBox(GameObject& object, Vector2 size);
  // Sends `message` to `target` when `button` receives `trigger`.
  static ButtonMessage& SendOn(GameObject& button, ButtonMessage::Trigger trigger, GameObject& target,
                               std::string message);
};

}  // namespace engine
