/*
 * Puts together the recurring parts of a screen from game objects and components. The functions
 * are static and keep nothing between calls: each adds a child or a component, fills in the fields
 * it was given and returns a reference, through which the caller can set the rest.
 * AddPlateWithIcon is built from AddSprite and AddChild.
 */
#include "engine/ui/WidgetBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetAnchor.h"

namespace engine {

GameObject& WidgetBuilder::AddChild(Scene& scene, std::string name, GameObject& parent) {
  GameObject& child = scene.CreateGameObject(std::move(name), &parent.transform());
  // Cameras pick what they draw and touch by layer, so a child left on another layer could be
  // neither seen nor hit.
  child.layer = parent.layer;
  return child;
}

WidgetAnchor& WidgetBuilder::Anchor(GameObject& object, Pivot side, Vector2 offset, Widget* container) {
  auto* anchor = object.AddComponent<WidgetAnchor>();
  anchor->side = side;
  anchor->pixelOffset = offset;
  anchor->container = container;
  return *anchor;
}

SpriteWidget& WidgetBuilder::AddSprite(GameObject& object, const std::shared_ptr<SpriteAtlas>& atlas,
                                       std::string spriteName) {
  auto* sprite = object.AddComponent<SpriteWidget>();
  sprite->atlas = atlas;
  sprite->spriteName = std::move(spriteName);
  return *sprite;
}

LabelWidget& WidgetBuilder::AddLabel(GameObject& object, int fontSize, Color color) {
  auto* label = object.AddComponent<LabelWidget>();
  label->fontSize = fontSize;
  label->color = color;
  return *label;
}

SpriteWidget& WidgetBuilder::AddPlateWithIcon(Scene& scene, GameObject& object, const std::shared_ptr<SpriteAtlas>& atlas,
                                              std::string plateSprite, Vector2 plateSize, Color plateColor,
                                              std::string iconSprite, float iconSize, Color iconColor) {
  SpriteWidget& plate = AddSprite(object, atlas, std::move(plateSprite));
  plate.type = SpriteType::Sliced;
  plate.SetDimensions(plateSize.x, plateSize.y);
  plate.color = plateColor;
  GameObject& iconObject = AddChild(scene, "Icon", object);
  // Smaller z is nearer to the camera, and draw order goes by distance before depth, so this small
  // step already puts the icon over the plate.
  iconObject.transform().localPosition = {0.0f, 0.0f, -0.1f};
  SpriteWidget& icon = AddSprite(iconObject, atlas, std::move(iconSprite));
  icon.SetDimensions(iconSize, iconSize);
  icon.color = iconColor;
  // Decides when both are at the same distance. It is taken once: changing the plate's depth later
  // leaves the icon's as it is.
  icon.depth = plate.depth + 1;
  return icon;
}

TouchBox& WidgetBuilder::AddTouchBox(GameObject& object, Vector2 size) {
  auto* box = object.AddComponent<TouchBox>();
  box->size = {size.x, size.y, 0.0f};
  return *box;
}

ButtonMessage& WidgetBuilder::SendOn(GameObject& button, ButtonMessage::Trigger trigger, GameObject& target,
                                     std::string message) {
  auto* forward = button.AddComponent<ButtonMessage>();
  forward->trigger = trigger;
  forward->target = &target;
  forward->functionName = std::move(message);
  return *forward;
}

}  // namespace engine
