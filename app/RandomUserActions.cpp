/*
 * Draws one random command at a time from what the scene offers at that moment. Next lists the
 * touch boxes on screen and the dice on the table, then lets a number from 0 to 99 choose the kind
 * of action; it only builds the command, and the caller plays it.
 */
#include "app/RandomUserActions.h"

#include <string_view>
#include <vector>

#include "dice/DiceMain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/TouchBox.h"

namespace {

using Command = ScriptDriver::Command;
using Op = ScriptDriver::Op;

// Tapping it ends the run: a soak goes on.
constexpr std::string_view kQuitYes = "DialogExitYes";

// A name shown by two boxes is listed twice and so drawn twice as often.
std::vector<std::string> ShownControls(const engine::Scene& scene) {
  std::vector<std::string> names;
  for (const engine::TouchBox* box : engine::TouchBox::ActiveBoxes(scene)) {
    const std::string& name = box->gameObject().name;
    if (!name.empty() && name != kQuitYes) names.push_back(name);
  }
  return names;
}

Command Make(Op op, int line, std::string target = {}, float seconds = 0.0f) {
  Command command;
  command.op = op;
  command.line = line;
  command.target = std::move(target);
  command.seconds = seconds;
  return command;
}

}  // namespace

Command RandomUserActions::Next(engine::Scene& scene, int line) {
  std::vector<std::string> controls = ShownControls(scene);
  const DiceMain* main = scene.FindObjectOfType<DiceMain>();
  const int dice = main ? static_cast<int>(main->CurrentDice().DiceList().size()) : 0;
  // With controls and dice present, the shares in percent are tap 55, hold 10, flick 12, drag 8,
  // Escape 5, shake 3, hand 2 and wait 5. A branch that lacks its controls or dice falls through:
  // with no controls, 0 to 54 become holds too.
  const int kind = Below(100);
  if (kind < 55 && !controls.empty()) {
    std::string target = controls[static_cast<std::size_t>(Below(static_cast<int>(controls.size())))];
    // Recorded before the move below takes the string's content.
    tapped_.insert(target);
    return Make(Op::Tap, line, std::move(target));
  }
  if (kind < 65) return Make(Op::Hold, line, "RollButton", Uniform(0.05f, 1.5f));
  if (kind < 77 && dice > 0) {
    // Dice are numbered from 1 in targets, hence 1 + Below(dice).
    Command flick = Make(Op::Drag, line, "die:" + std::to_string(1 + Below(dice)), Uniform(0.03f, 0.25f));
    flick.offset = {Uniform(-450.0f, 450.0f), Uniform(-450.0f, 450.0f)};
    return flick;
  }
  if (kind < 85 && !controls.empty()) {
    Command drag = Make(Op::Drag, line, controls[static_cast<std::size_t>(Below(static_cast<int>(controls.size())))],
                        Uniform(0.1f, 0.6f));
    drag.offset = {Uniform(-350.0f, 350.0f), Uniform(-350.0f, 350.0f)};
    return drag;
  }
  if (kind < 90) return Make(Op::Key, line, "Escape");
  if (kind < 93) {
    Command shake = Make(Op::Shake, line, {}, Uniform(0.1f, 0.6f));
    shake.g = Uniform(1.0f, 4.0f);
    return shake;
  }
  if (kind < 95) return Make(Op::Hand, line);
  return Make(Op::Wait, line, {}, Uniform(0.05f, 1.5f));
}
