#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "dice/DiceMain.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class Scene;
class TouchBox;
class Widget;
}  // namespace engine

// The state of the dice table as a person looking at it would describe it, as JSON:
// the roll state, the counted total, what the total label shows, every die (identity,
// face, counted value, rest, world and screen position, outline radius on screen), the
// history, the bookmarks, the controls a touch reaches now (on screen, nothing in front) with their rectangles followed
// by the bands' widgets that are no controls (the total label, the result panel), the
// menu's options with what the camera found, and every address the app asked to open.
// Screen positions are pixels with the origin at the top left, as a user gives them.
class StateDump {
 public:
  static nlohmann::json Build(engine::Scene& scene);
  // Writes Build's JSON (folders are created); false with the reason in `error`.
  static bool Write(engine::Scene& scene, const std::filesystem::path& path, std::string& error);

  // Where an object appears on screen: pixels, origin bottom-left, through the topmost
  // camera that draws the object's layer and has it in front of it and inside its
  // viewport. A control's point is the centre of the part of its touch box on screen.
  static std::optional<engine::Vector2> ScreenPointOf(engine::Scene& scene, const engine::GameObject& object);
  // The part of a control's touch box a finger can reach (pixels, origin bottom-left): on
  // screen, inside its camera's viewport and its scroll window; none when nothing is.
  static std::optional<engine::Rect> ControlRectOf(engine::Scene& scene, const engine::TouchBox& box);
  // What a touch at `point` (pixels, origin bottom-left) reaches instead of `object`: the
  // object of the nearest touch box there when that box is neither the object's own nor one
  // of its parts' (for an object without one, such as a die, any other box: the UI takes
  // such a touch first). Null when the touch reaches the object, or no touch box at all.
  static const engine::GameObject* CoverAt(engine::Scene& scene, const engine::GameObject& object,
                                           engine::Vector2 point);
  // The part of a widget's rectangle on screen (pixels, origin bottom-left).
  static std::optional<engine::Rect> WidgetRectOf(engine::Scene& scene, const engine::Widget& widget);
  // The radius in pixels of an object's mesh outline on screen around the object's centre.
  static std::optional<float> ScreenRadiusOf(engine::Scene& scene, const engine::GameObject& object);
  // Bottom-left origin to the top-left origin a user reads off a picture, and back.
  static engine::Vector2 FlipVertical(engine::Vector2 point);

  // The roll state's own enumerator text ("DEFAULT", "ROLLING", "WAIT_ROLL_END").
  static const char* StateName(DiceMain::STATE state);
  static std::optional<DiceMain::STATE> StateFromName(std::string_view name);
};
