/*
 * Runs a text script against a scene as a user would, feeding touches, keys, wheel, shakes and
 * camera hands and writing screenshots and dumps. Parse turns the text into commands and reports
 * the first bad line; BeforeFrame then works through them before each frame, and Advance sends
 * each to its Run method. A Run method may be called many times for one command: it answers
 * NeedsFrame until it is finished and keeps its place in the step fields, which are cleared
 * between commands. There is one finger, whose state outlives a command, and one error, which ends
 * the run.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <map>
#include <sstream>
#include <type_traits>

#include "app/CommandLine.h"
#include "app/RandomUserActions.h"
#include "app/StateDump.h"
#include "catalog/DiceSetNotation.h"
#include "dice/DiceMain.h"
#include "dice/Die.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberParse.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Scene.h"
#include "engine/device/Accelerometer.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/core/Transform.h"
#include "engine/device/SyntheticCamera.h"
#include "engine/device/WebCam.h"
#include "engine/net/Downloader.h"
#include "engine/render/Capture.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetPanel.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/scenario/OrinScenarioData.h"
#include "framework/views/OrinMessageWindow.h"
#include "framework/views/OrinSelectionManager.h"
#include "framework/views/OrinVistaMessageWindow.h"
#include "framework/views/OrinVistaSelectionManager.h"
#include "engine/ui/LabelWidget.h"

namespace {

using Command = ScriptDriver::Command;
using Op = ScriptDriver::Op;

// Times compare with this slack so that N frames of a fixed delta make N × delta seconds.
constexpr float kTimeSlack = 1e-4f;
// A phone flung hard reads about 8 g; 20 is far beyond any hand.
constexpr float kMaxShakeG = 20.0f;

// The keys are views of string literals, which live as long as the program. A new command needs an
// entry here, a case in ParseArguments and one in Advance, and a place in Touches if it uses the
// finger.
const std::map<std::string_view, Op>& OpNames() {
  static const std::map<std::string_view, Op> names = {
      {"wait", Op::Wait},       {"frames", Op::Frames}, {"press", Op::Press},
      {"hold", Op::Hold},       {"release", Op::Release}, {"tap", Op::Tap},
      {"drag", Op::Drag},       {"until", Op::Until},   {"set", Op::Set},   {"hand", Op::Hand},
      {"shake", Op::Shake},     {"screen", Op::Screen}, {"screenshot", Op::Screenshot},
      {"dump", Op::Dump},       {"random", Op::Random},       {"quit", Op::Quit},     {"key", Op::Key},
      {"key-hold", Op::KeyHold}, {"scroll", Op::Scroll},
  };
  return names;
}

// The keys a script can press, by the name a keyboard shows.
const std::map<std::string_view, engine::KeyCode>& KeyNames() {
  // ParseArguments checks names against this table, which is what lets RunKey and RunKeyHold look
  // them up with at(), a call that throws on an unknown name.
  static const std::map<std::string_view, engine::KeyCode> names = {
      {"Escape", engine::KeyCode::Escape}, {"Return", engine::KeyCode::Return}, {"Space", engine::KeyCode::Space},
      {"Ctrl", engine::KeyCode::LeftControl}};
  return names;
}

// The carriage return is among the stripped characters so that scripts with Windows line ends read
// the same. The result is a view into the given text.
std::string_view Trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A '#' at the start of the line or after a blank starts a comment.
std::string_view StripComment(std::string_view line) {
  // The blank before '#' matters because names may hold one: 'tap item#2 # second' keeps 'tap
  // item#2 ' and drops the rest.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

// Runs of blanks count as one gap, so no empty word comes out. The words are views into the text,
// which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t start = text.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// The whole text must be the number: '12px' stops before its end and is refused, as is an empty
// text.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = engine::NumberParse::FromChars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  // A NaN compares false with both ends of a range and would slip through tests such as the one in
  // ParseSeconds, so it is refused here, along with infinities.
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

// Both limits are allowed: 0 is a valid time, and so is kMaxSeconds itself.
std::optional<float> ParseSeconds(std::string_view text) {
  auto seconds = ParseNumber<float>(text);
  if (!seconds || *seconds < 0.0f || *seconds > ScriptDriver::kMaxSeconds) return std::nullopt;
  return seconds;
}

// The caller may name the value differently, as until does for its timeout, while the range in the
// text comes from the limit in use.
std::string SecondsError(std::string_view text, std::string_view what = "seconds") {
  return "needs " + std::string(what) + " from 0 to " + std::to_string(static_cast<int>(ScriptDriver::kMaxSeconds)) +
         " (an hour), got '" + std::string(text) + "'";
}

// Dice are numbered from 1. Nothing comes back both for another kind of target and for a malformed
// number; TargetError tells the two apart by the prefix.
std::optional<int> ParseDieIndex(std::string_view target) {
  if (!target.starts_with("die:")) return std::nullopt;
  auto index = ParseNumber<int>(target.substr(4));
  if (!index || *index < 1) return std::nullopt;
  return index;
}

// For '@120,300' the comma is at 4, so x is the 3 characters from 1 and y is what follows from 5.
// A second comma stays in the y part and makes ParseNumber refuse it.
std::optional<engine::Vector2> ParsePixel(std::string_view target) {
  if (!target.starts_with("@")) return std::nullopt;
  std::size_t comma = target.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto x = ParseNumber<float>(target.substr(1, comma - 1));
  auto y = ParseNumber<float>(target.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return engine::Vector2(*x, *y);
}

// Checks the form of a target; what it names is looked up when the command runs.
std::string TargetError(std::string_view target) {
  // A target with neither prefix is taken as an object's name and passes, since the scene is not
  // known while parsing.
  if (target.starts_with("die:") && !ParseDieIndex(target)) return "die:N needs a die number from 1, got '" + std::string(target) + "'";
  if (target.starts_with("@") && !ParsePixel(target)) return "@X,Y needs two pixel numbers, got '" + std::string(target) + "'";
  return "";
}

// BeforeFrame holds these commands back until a first frame has run. A new command that resolves a
// target or moves the finger belongs here.
bool Touches(Op op) {
  return op == Op::Press || op == Op::Hold || op == Op::Release || op == Op::Tap || op == Op::Drag || op == Op::Random;
}

// An object of that name, shown or not, to tell a hidden control from a misspelt one.
const engine::GameObject* FindIncludingHidden(const engine::Scene& scene, std::string_view name) {
  // Walks the tree with its own stack, starting from the roots. An object being destroyed is not
  // returned, though its children are still searched.
  std::vector<const engine::Transform*> stack(scene.rootTransforms().begin(), scene.rootTransforms().end());
  while (!stack.empty()) {
    const engine::Transform* current = stack.back();
    stack.pop_back();
    if (current->gameObject().name == name && !current->gameObject().IsDestroying()) return &current->gameObject();
    stack.insert(stack.end(), current->children().begin(), current->children().end());
  }
  return nullptr;
}

// The name a reader knows a touch box by: its object's, else its nearest named parent's.
std::string NamedOwner(const engine::GameObject& object) {
  // Starts at the object itself and climbs; the fixed phrase at the end serves when no name is
  // found up to the root.
  for (const engine::Transform* at = &object.transform(); at; at = at->parent()) {
    if (!at->gameObject().name.empty()) return at->gameObject().name;
  }
  return "an unnamed touch area";
}

// Whether the control lies in a panel that cuts off what scrolls out of its window.
bool InScrollWindow(const engine::GameObject& object) {
  // Used for the wording of one error in Resolve: such a control can be brought into view with a
  // drag, so the message says so.
  const auto* panel = object.GetComponentInParent<engine::WidgetPanel>();
  return object.GetComponent<engine::TouchBox>() && panel && panel->IsClipping();
}

// Fills in the condition and its operand: a state or label goes to argument, an object's name to
// target. The condition is a single word of the line, so these names cannot hold blanks.
std::string ParseCondition(std::string_view text, Command& command) {
  if (text == "roll-ended") {
    command.condition = ScriptDriver::Condition::RollEnded;
  } else if (text.starts_with("state=")) {
    command.condition = ScriptDriver::Condition::State;
    command.argument = std::string(text.substr(6));
    if (!StateDump::StateFromName(command.argument)) {
      return "unknown state '" + command.argument + "' (DEFAULT, ROLLING or WAIT_ROLL_END)";
    }
  } else if (text == "message-waiting") {
    command.condition = ScriptDriver::Condition::MessageWaiting;
  } else if (text == "selection-open") {
    // The size test refuses a prefix without a name: 'scenario=' alone is 9 characters long and
    // falls through to the unknown condition message.
    command.condition = ScriptDriver::Condition::SelectionOpen;
  } else if (text.starts_with("scenario=") && text.size() > 9) {
    command.condition = ScriptDriver::Condition::Scenario;
    command.argument = std::string(text.substr(9));
  } else if (text.starts_with("visible:") && text.size() > 8) {
    command.condition = ScriptDriver::Condition::Visible;
    command.target = std::string(text.substr(8));
  } else {
    return "unknown condition '" + std::string(text) +
           "' (roll-ended, state=NAME, visible:NAME, message-waiting, selection-open or scenario=LABEL)";
  }
  return "";
}

// Reads the arguments of one command; the text explains what is wrong with them.
std::string ParseArguments(const std::vector<std::string_view>& words, std::string_view rest, Command& command) {
  // The command word is counted in words, hence the 1 added: 'hold TARGET SECONDS' expects 2
  // arguments and so 3 words. An empty result means the count is right.
  auto count = [&](std::size_t expected, const char* form) -> std::string {
    return words.size() == expected + 1 ? "" : std::string("expects '") + form + "'";
  };
  switch (command.op) {
    case Op::Wait: {
      if (auto error = count(1, "wait SECONDS"); !error.empty()) return error;
      auto seconds = ParseSeconds(words[1]);
      if (!seconds) return SecondsError(words[1]);
      command.seconds = *seconds;
      return "";
    }
    case Op::Frames: {
      if (auto error = count(1, "frames N"); !error.empty()) return error;
      auto frames = ParseNumber<int>(words[1]);
      if (!frames || *frames < 0 || *frames > ScriptDriver::kMaxFrames) {
        return "needs a number of frames from 0 to " + std::to_string(ScriptDriver::kMaxFrames) + ", got '" +
               std::string(words[1]) + "'";
      }
      command.frames = *frames;
      return "";
    }
    case Op::Press:
    case Op::Release:
    case Op::Tap: {
      // Three commands share this case, so the form shown in the error is built from the word that
      // was typed.
      std::string form = std::string(words[0]) + " TARGET";
      if (auto error = count(1, form.c_str()); !error.empty()) return error;
      command.target = std::string(words[1]);
      return TargetError(command.target);
    }
    case Op::Hold: {
      if (auto error = count(2, "hold TARGET SECONDS"); !error.empty()) return error;
      command.target = std::string(words[1]);
      auto seconds = ParseSeconds(words[2]);
      if (!seconds) return SecondsError(words[2]);
      command.seconds = *seconds;
      return TargetError(command.target);
    }
    case Op::Drag: {
      if (auto error = count(4, "drag TARGET DX DY SECONDS"); !error.empty()) return error;
      command.target = std::string(words[1]);
      auto dx = ParseNumber<float>(words[2]);
      auto dy = ParseNumber<float>(words[3]);
      auto seconds = ParseSeconds(words[4]);
      if (!dx || !dy) return "drag needs pixel offsets DX DY, got '" + std::string(words[2]) + " " + std::string(words[3]) + "'";
      if (!seconds) return SecondsError(words[4]);
      command.offset = {*dx, *dy};
      command.seconds = *seconds;
      return TargetError(command.target);
    }
    case Op::Until: {
      if (words.size() != 2 && words.size() != 3) return "expects 'until CONDITION [TIMEOUT]'";
      // The default is set first and replaced when a third word gives a timeout. A timeout of 0 is
      // accepted; RunUntil still lets one frame pass before it tests.
      command.seconds = ScriptDriver::kDefaultUntilTimeout;
      if (words.size() == 3) {
        auto timeout = ParseSeconds(words[2]);
        if (!timeout) return SecondsError(words[2], "a timeout in seconds");
        command.seconds = *timeout;
      }
      return ParseCondition(words[1], command);
    }
    case Op::Set: {
      std::string error;
      // The line is already trimmed and starts with the command word, so cutting off that word's
      // length leaves the whole notation, whatever blanks it holds.
      auto dice = DiceSetNotation::Parse(Trim(rest.substr(words[0].size())), CommandLine::kMaxDice, error);
      if (!dice) return "expects dice such as 2d6,d20:dia:black: " + error;
      command.dice = std::move(*dice);
      return "";
    }
    case Op::Hand:
      return count(0, "hand");
    case Op::Shake: {
      if (auto error = count(2, "shake G SECONDS"); !error.empty()) return error;
      // ParseSeconds serves for the acceleration too, as it refuses negative and malformed
      // numbers; the tighter ceiling of kMaxShakeG is tested after it.
      auto g = ParseSeconds(words[1]);
      auto seconds = ParseSeconds(words[2]);
      if (!g || *g > kMaxShakeG) return "shake needs an acceleration in g from 0 to 20, got '" + std::string(words[1]) + "'";
      if (!seconds) return "shake needs seconds, 0 or more, got '" + std::string(words[2]) + "'";
      command.g = *g;
      command.seconds = *seconds;
      return "";
    }
    case Op::Screen: {
      if (auto error = count(1, "screen WIDTHxHEIGHT"); !error.empty()) return error;
      auto size = CommandLine::ParseScreenSize(words[1]);
      if (!size) return "expects WIDTHxHEIGHT in pixels, such as 1024x768, got '" + std::string(words[1]) + "'";
      command.screen = *size;
      return "";
    }
    case Op::Screenshot:
    case Op::Dump: {
      // The rest of the line is the path, so that it may hold blanks.
      command.argument = std::string(Trim(rest.substr(words[0].size())));
      return command.argument.empty() ? "expects a file path" : "";
    }
    case Op::Key: {
      if (auto error = count(1, "key NAME"); !error.empty()) return error;
      // Unknown names must be stopped here, before the run, because the Run methods do not test
      // them again.
      if (!KeyNames().contains(words[1])) return "unknown key '" + std::string(words[1]) + "' (Escape, Return, Space or Ctrl)";
      command.target = std::string(words[1]);
      return "";
    }
    case Op::KeyHold: {
      if (auto error = count(2, "key-hold NAME SECONDS"); !error.empty()) return error;
      if (!KeyNames().contains(words[1])) return "unknown key '" + std::string(words[1]) + "' (Escape, Return, Space or Ctrl)";
      command.target = std::string(words[1]);
      auto seconds = ParseSeconds(words[2]);
      if (!seconds) return SecondsError(words[2]);
      command.seconds = *seconds;
      return "";
    }
    case Op::Scroll: {
      if (auto error = count(1, "scroll UP|DOWN"); !error.empty()) return error;
      if (words[1] != "UP" && words[1] != "DOWN") return "expects UP or DOWN, got '" + std::string(words[1]) + "'";
      // The g field carries the wheel's direction here, +1 for UP and -1 for DOWN, and RunScroll
      // feeds it as it is.
      command.g = words[1] == "UP" ? 1.0f : -1.0f;
      return "";
    }
    case Op::Random: {
      if (words.size() != 2 && words.size() != 3) return "expects 'random N [SEED]'";
      auto actions = ParseNumber<int>(words[1]);
      if (!actions || *actions < 1 || *actions > ScriptDriver::kMaxRandomActions) {
        return "random needs a number of actions from 1 to " + std::to_string(ScriptDriver::kMaxRandomActions) +
               ", got '" + std::string(words[1]) + "'";
      }
      // The frames field holds the number of actions for this command. Without a third word the
      // seed keeps the default it has in Command.
      command.frames = *actions;
      if (words.size() == 3) {
        auto seed = ParseNumber<std::uint32_t>(words[2]);
        if (!seed) return "random needs a seed from 0 to 4294967295, got '" + std::string(words[2]) + "'";
        command.seed = *seed;
      }
      return "";
    }
    case Op::Quit:
      return count(0, "quit");
  }
  return "";
}

}  // namespace

// Stops at the first bad line; commands read before it stay in the result, so a caller must look
// at the error before running them.
ScriptDriver::Parsed ScriptDriver::Parse(std::string_view text) {
  Parsed parsed;
  int lineNumber = 0;
  std::size_t at = 0;
  // The test includes the end of the text, so a last line without a newline is read: in 'a\nb' the
  // lines start at 0 and 2, then at becomes 4 and the loop ends. A final newline adds one empty
  // line, which is skipped.
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(StripComment(text.substr(at, end - at)));
    // Counted before empty lines are skipped, so that blank and comment lines keep the numbers in
    // messages equal to those in an editor.
    ++lineNumber;
    at = end + 1;
    if (line.empty()) continue;
    // The line is trimmed and not empty, so there is at least one word and words[0] exists.
    std::vector<std::string_view> words = Words(line);
    auto op = OpNames().find(words[0]);
    if (op == OpNames().end()) {
      parsed.error = "line " + std::to_string(lineNumber) + ": unknown command '" + std::string(words[0]) + "'";
      return parsed;
    }
    Command command;
    command.line = lineNumber;
    command.op = op->second;
    if (std::string error = ParseArguments(words, line, command); !error.empty()) {
      parsed.error = "line " + std::to_string(lineNumber) + ": " + std::string(words[0]) + ": " + error;
      return parsed;
    }
    parsed.commands.push_back(std::move(command));
  }
  return parsed;
}

// Puts the path in front of whatever went wrong, whether in reading the file or in a line of it;
// LoadText gives the same message without the path.
ScriptDriver::Parsed ScriptDriver::Load(const std::filesystem::path& path) {
  Parsed parsed = LoadText(path);
  if (!parsed.ok()) parsed.error = path.string() + ": " + parsed.error;
  return parsed;
}

ScriptDriver::Parsed ScriptDriver::LoadText(const std::filesystem::path& path) {
  Parsed refused;
  // The size limit is handed to the reader, so an oversized file is turned down there and does not
  // reach Parse.
  engine::SafeFile::ReadResult read = engine::SafeFile::Read(path, kMaxScriptBytes);
  if (read.bytes) return Parse(*read.bytes);
  if (read.missing) {
    refused.error = "cannot be read (no such file)";
  } else if (read.tooLarge) {
    refused.error = "larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) +
                    " MiB; a script is a list of commands, one a line";
  } else {
    refused.error = "refused: " + read.error;
  }
  return refused;
}

ScriptDriver::ScriptDriver(engine::Scene& scene, std::vector<Command> commands)
    : scene_(scene), commands_(std::move(commands)) {}

// Defined here, where RandomUserActions is a complete type, as the unique_ptr that owns one needs
// that to delete it.
ScriptDriver::~ScriptDriver() = default;

// True asks the caller to run a frame and call again; false means the script has ended, failed or
// quit. Commands that need no frame follow one another within a single call, so a dump after a
// finished wait sees the same moment.
bool ScriptDriver::BeforeFrame() {
  while (!failed() && !quit_ && next_ < commands_.size()) {
    // Nothing is laid out on screen before the first frame: a touch waits for it.
    if (scene_.time().frameCount() == 0 && Touches(commands_[next_].op)) return true;
    Progress progress = Advance(commands_[next_]);
    // The index stays where it is, so the next call resumes the same command with its step fields
    // intact.
    if (progress == Progress::NeedsFrame) return true;
    if (progress == Progress::Failed) break;
    ++next_;
    // These flags must be cleared between commands: a leftover stepStarted_ would make the next
    // one skip its beginning, and a leftover stepLifted_ would end a tap before the finger had
    // come up.
    stepStarted_ = false;
    stepReachedEnd_ = false;
    stepLifted_ = false;
  }
  return false;
}

// Called from BeforeFrame for the script's commands and from RunRandom for generated ones, so both
// run through the same code.
ScriptDriver::Progress ScriptDriver::Advance(const Command& command) {
  switch (command.op) {
    case Op::Wait: return RunWait(command);
    case Op::Frames: return RunFrames(command);
    case Op::Press: return RunPress(command);
    case Op::Hold: return RunHold(command);
    case Op::Release: return RunRelease(command);
    case Op::Tap: return RunTap(command);
    case Op::Drag: return RunDrag(command);
    case Op::Until: return RunUntil(command);
    case Op::Set: return RunSet(command);
    case Op::Hand: return RunHand(command);
    case Op::Shake: return RunShake(command);
    case Op::Screen: return RunScreen(command);
    case Op::Screenshot: return RunScreenshot(command);
    case Op::Dump: return RunDump(command);
    case Op::Key: return RunKey(command);
    case Op::KeyHold: return RunKeyHold(command);
    case Op::Scroll: return RunScroll(command);
    case Op::Random: return RunRandom(command);
    case Op::Quit:
      // The flag ends the loop in BeforeFrame at once, so commands after quit are not run even if
      // the application takes another frame.
      quit_ = true;
      engine::Application::Quit();
      return Progress::Done;
  }
  return Progress::Done;
}

ScriptDriver::Progress ScriptDriver::RunWait(const Command& command) { return RunTimed(command.seconds); }

// Each action runs as its own command would; one that cannot be done (its control went away
// before the touch, a die left the screen) is skipped and counted, not a failure of the run.
ScriptDriver::Progress ScriptDriver::RunRandom(const Command& command) {
  // The actions inside use the step fields for themselves, so this command marks its own start by
  // holding a generator and keeps its own counters.
  if (!randomActions_) {
    randomActions_ = std::make_unique<RandomUserActions>(command.seed);
    randomDone_ = 0;
    randomSkipped_ = 0;
  }
  while (randomDone_ < command.frames) {
    // An action that needs several frames stays in randomStep_ between calls; a new one is drawn
    // only when the last is finished, with the flags cleared as BeforeFrame does between commands.
    if (!randomStep_) {
      randomStep_ = randomActions_->Next(scene_, command.line);
      stepStarted_ = stepReachedEnd_ = stepLifted_ = false;
    }
    Progress progress = Advance(*randomStep_);
    if (progress == Progress::NeedsFrame) return progress;
    if (progress == Progress::Failed) {
      // A message left here would end the whole run, so that of a skipped action is wiped.
      error_.clear();
      ++randomSkipped_;
      // An action may fail with the finger still down, and FingerDown refuses a second press, so
      // the finger is lifted where it is before the next action.
      if (fingerDown_) FingerUp(*randomStep_, std::nullopt);
    }
    randomStep_.reset();
    // Skipped actions count towards the total: 'random 5' with 2 failures draws 5 actions, not 7,
    // and logs 5 actions, 2 skipped.
    ++randomDone_;
  }
  std::string tapped;
  for (const std::string& name : randomActions_->tapped()) tapped += (tapped.empty() ? "" : " ") + name;
  engine::Console::Log("random: " + std::to_string(randomDone_) + " actions, " + std::to_string(randomSkipped_) +
                       " skipped; controls tapped: " + tapped);
  // Dropping the generator makes a later random command start afresh from its own seed.
  randomActions_.reset();
  return Progress::Done;
}

// The screen turns or changes size, as when the device is rotated; one frame passes so that
// the screen is laid out anew before the next command looks at it.
ScriptDriver::Progress ScriptDriver::RunScreen(const Command& command) {
  if (stepStarted_) return Progress::Done;
  engine::Screen::SetSize(command.screen.first, command.screen.second);
  stepStarted_ = true;
  return Progress::NeedsFrame;
}

ScriptDriver::Progress ScriptDriver::RunFrames(const Command& command) {
  if (!stepStarted_) {
    stepStarted_ = true;
    stepFrames_ = 0;
  }
  // Tested before counting, so 'frames 0' lets none pass. With 3, the first three calls ask for a
  // frame and the fourth is done.
  if (stepFrames_ >= command.frames) return Progress::Done;
  ++stepFrames_;
  return Progress::NeedsFrame;
}

// Leaves the finger down and takes no frame, so later commands run during the press. A release
// must come before the next press, hold, tap or drag.
ScriptDriver::Progress ScriptDriver::RunPress(const Command& command) {
  std::optional<engine::Vector2> position = Resolve(command);
  if (!position) return Progress::Failed;
  return FingerDown(command, *position) ? Progress::Done : Progress::Failed;
}

// The time runs from the moment of the touch, and the finger comes up where it went down. Even
// 'hold X 0' has one frame with the finger down.
ScriptDriver::Progress ScriptDriver::RunHold(const Command& command) {
  if (!stepStarted_) {
    std::optional<engine::Vector2> position = Resolve(command);
    if (!position || !FingerDown(command, *position)) return Progress::Failed;
    stepStarted_ = true;
    stepStart_ = Now();
    return Progress::NeedsFrame;
  }
  // The slack covers rounding in summed frame times: at 0.49999 s a hold of 0.5 s counts as
  // finished and does not take another frame.
  if (Elapsed() + kTimeSlack < command.seconds) return Progress::NeedsFrame;
  return Lift(command, std::nullopt);
}

ScriptDriver::Progress ScriptDriver::RunRelease(const Command& command) {
  // Must come first: on the second call the finger is already up because of this very command, and
  // the test below would report it as an error.
  if (stepLifted_) return Progress::Done;
  if (!fingerDown_) return Fail(command, "release without a press: the finger is up");
  // The target is looked up again at this moment, and FingerUp moves the finger there before
  // lifting it, so a press and a release with different targets make a drag.
  std::optional<engine::Vector2> position = Resolve(command);
  if (!position) return Progress::Failed;
  return Lift(command, position);
}

// Takes two frames: one with the finger down, so that the press is seen, and one after the lift.
ScriptDriver::Progress ScriptDriver::RunTap(const Command& command) {
  if (!stepStarted_) {
    std::optional<engine::Vector2> position = Resolve(command);
    if (!position || !FingerDown(command, *position)) return Progress::Failed;
    stepStarted_ = true;
    return Progress::NeedsFrame;
  }
  return Lift(command, std::nullopt);
}

// Goes through four stages: touch at the target, moves in step with the clock, a frame at the end
// point, then the lift there. The origin is kept from the first call, so a control that moves with
// the finger does not shift the path.
ScriptDriver::Progress ScriptDriver::RunDrag(const Command& command) {
  if (!stepStarted_) {
    std::optional<engine::Vector2> position = Resolve(command);
    if (!position || !FingerDown(command, *position)) return Progress::Failed;
    stepStarted_ = true;
    stepStart_ = Now();
    stepOrigin_ = *position;
    return Progress::NeedsFrame;
  }
  // The script's offsets grow downwards; the engine's screen grows upwards.
  engine::Vector2 path(command.offset.x, -command.offset.y);
  // Once the end is reached, the calls go to Lift, which raises the finger on the first and
  // reports the command done on the second.
  if (stepReachedEnd_) return Lift(command, stepOrigin_ + path);
  // The share of the path follows the elapsed time and is held at 1: a quarter of the way through
  // a drag of 100 pixels the finger is about 25 pixels on. A time of 0 goes straight to the end
  // without dividing by it.
  float share = command.seconds > 0.0f ? std::min(1.0f, (Elapsed() + kTimeSlack) / command.seconds) : 1.0f;
  FingerMove(stepOrigin_ + path * share);
  // The end is noted but not acted on yet, so one frame sees the finger at its last place before
  // it lifts.
  stepReachedEnd_ = share >= 1.0f;
  return Progress::NeedsFrame;
}

ScriptDriver::Progress ScriptDriver::RunUntil(const Command& command) {
  // Always at least one frame: what was just fed must be seen before the test counts.
  if (!stepStarted_) {
    stepStarted_ = true;
    stepStart_ = Now();
    // Scene time may run faster than the real clock, while a download takes real time, so both
    // starting points are kept.
    stepStartClock_ = std::chrono::steady_clock::now();
    stepDownloaded_ = false;
    return Progress::NeedsFrame;
  }
  if (ConditionHolds(command)) return Progress::Done;
  // ConditionHolds may find that the scene cannot meet the condition at all and record an error;
  // the wait then ends now and not at its timeout.
  if (failed()) return Progress::Failed;
  NoteDownloads();
  // Gives up when the scene's time is over and, if a download was seen, the real time as well.
  // With a timeout of 10 s, 10 s of scene time in 2 real seconds keep waiting on the network.
  if (Elapsed() + kTimeSlack < command.seconds || WaitingOnDownloads(command.seconds)) return Progress::NeedsFrame;
  std::ostringstream message;
  message << "until: condition not met within " << command.seconds << " s";
  if (const DiceMain* main = scene_.FindObjectOfType<DiceMain>()) {
    message << " (state " << StateDump::StateName(main->state) << ")";
  }
  return Fail(command, message.str());
}

// Works in two stages, waiting for a build already under way and then for its own. Both waits
// count from the first call, so they share one kSetTimeout.
ScriptDriver::Progress ScriptDriver::RunSet(const Command& command) {
  DiceMain* main = scene_.FindObjectOfType<DiceMain>();
  if (!main) return Fail(command, "set: this scene has no dice table");
  if (!stepStarted_) {
    stepStarted_ = true;
    stepStart_ = Now();
    setReplaced_ = false;
  }
  // A set being built (the stored set at start-up among them) ends first, so that the
  // table holds exactly the given dice.
  if (!setReplaced_) {
    // At least one frame must have run before the table's flag is taken to mean that nothing is
    // being built.
    bool controllerReady = scene_.time().frameCount() >= 1 && !main->isAddingDice;
    if (!controllerReady) {
      if (Elapsed() < kSetTimeout) return Progress::NeedsFrame;
      return Fail(command, "set: the dice table did not finish building its set");
    }
    setReplaced_ = true;
    main->ReplaceDiceSet(command.dice);
    // One frame passes before isAddingDice is read again as the sign that the new dice are
    // finished.
    return Progress::NeedsFrame;
  }
  if (!main->isAddingDice) return Progress::Done;
  if (Elapsed() < kSetTimeout) return Progress::NeedsFrame;
  return Fail(command, "set: the dice were not built within " + std::to_string(static_cast<int>(kSetTimeout)) + " s");
}

// The key is down for one frame. Its release is fed without a frame of its own, so it is seen in
// whichever frame runs next.
ScriptDriver::Progress ScriptDriver::RunKey(const Command& command) {
  engine::KeyCode key = KeyNames().at(command.target);
  if (!stepStarted_) {
    stepStarted_ = true;
    engine::Input::FeedKey(key, true);
    return Progress::NeedsFrame;
  }
  engine::Input::FeedKey(key, false);
  return Progress::Done;
}

// Down from the first frame until SECONDS have passed, then up; one frame passes after.
ScriptDriver::Progress ScriptDriver::RunKeyHold(const Command& command) {
  engine::KeyCode key = KeyNames().at(command.target);
  if (!stepStarted_) {
    engine::Input::FeedKey(key, true);
    // Called to set the starting time and stepStarted_. Its answer is ignored so that the key is
    // down for at least one frame, even with 0 seconds.
    RunTimed(command.seconds);
    return Progress::NeedsFrame;
  }
  // Reached again after the frame that follows the release; without this test the key would be fed
  // up a second time.
  if (stepLifted_) return Progress::Done;
  if (RunTimed(command.seconds) == Progress::NeedsFrame) return Progress::NeedsFrame;
  engine::Input::FeedKey(key, false);
  stepLifted_ = true;
  return Progress::NeedsFrame;
}

// One notch of the wheel in the next frame, and that frame passes.
ScriptDriver::Progress ScriptDriver::RunScroll(const Command& command) {
  if (stepStarted_) return Progress::Done;
  stepStarted_ = true;
  engine::Input::FeedWheel(command.g);
  return Progress::NeedsFrame;
}

// The hand is started once, on the first call, since RunTimed then sets stepStarted_; the command
// lasts as long as the pass does.
ScriptDriver::Progress ScriptDriver::RunHand(const Command& command) {
  if (!stepStarted_) {
    // The cast gives null for another kind of camera and for none, so one test covers both.
    auto* camera = dynamic_cast<engine::SyntheticCamera*>(engine::WebCam::backend());
    if (!camera) return Fail(command, "hand: needs a synthetic camera (--camera synthetic:still or synthetic:wave)");
    camera->PassHand();
  }
  return RunTimed(engine::SyntheticCamera::kPassSeconds);
}

// The shake is started once with its full length, and the command then waits the same time, so the
// next one begins when it is over.
ScriptDriver::Progress ScriptDriver::RunShake(const Command& command) {
  if (!stepStarted_) engine::Accelerometer::Shake(command.g, command.seconds);
  return RunTimed(command.seconds);
}

// Takes `seconds` from the first call on.
ScriptDriver::Progress ScriptDriver::RunTimed(float seconds) {
  if (!stepStarted_) {
    stepStarted_ = true;
    stepStart_ = Now();
  }
  // A time of 0 is done on the first call, without a frame.
  return Elapsed() + kTimeSlack >= seconds ? Progress::Done : Progress::NeedsFrame;
}

// Takes no frame, so the picture shows the scene as the last frame left it; input fed since then
// is not in it yet.
ScriptDriver::Progress ScriptDriver::RunScreenshot(const Command& command) {
  if (!engine::Capture::WritePng(scene_, command.argument)) {
    return Fail(command, "screenshot: cannot render or write " + command.argument);
  }
  return Progress::Done;
}

ScriptDriver::Progress ScriptDriver::RunDump(const Command& command) {
  std::string error;
  if (!StateDump::Write(scene_, command.argument, error)) return Fail(command, "dump: " + error);
  return Progress::Done;
}

// Finds the point to touch for a pixel, a die or an object's name. On failure it has already
// recorded the reason through Fail, so callers just return Failed.
std::optional<engine::Vector2> ScriptDriver::Resolve(const Command& command) {
  const std::string& target = command.target;
  // A pixel is touched whatever lies there: the tests for a hidden or covered control below apply
  // to dice and named objects.
  if (auto pixel = ParsePixel(target)) {
    engine::Vector2 point = StateDump::FlipVertical(*pixel);
    // Tested after the flip, in engine coordinates, with the edges themselves allowed.
    if (point.x < 0.0f || point.y < 0.0f || point.x > static_cast<float>(engine::Screen::width()) ||
        point.y > static_cast<float>(engine::Screen::height())) {
      Fail(command, "target " + target + " is outside the screen");
      return std::nullopt;
    }
    return point;
  }
  const engine::GameObject* object = nullptr;
  if (auto index = ParseDieIndex(target)) {
    const DiceMain* main = scene_.FindObjectOfType<DiceMain>();
    if (!main) {
      Fail(command, "target " + target + ": this scene has no dice table");
      return std::nullopt;
    }
    const auto& dice = main->CurrentDice().DiceList();
    // The script counts from 1 and the list from 0. An entry whose die does not exist at the
    // moment is refused like a number past the end.
    if (static_cast<std::size_t>(*index) > dice.size() || !dice[*index - 1]->GetDie()) {
      Fail(command, "target " + target + ": the table holds " + std::to_string(dice.size()) + " dice");
      return std::nullopt;
    }
    object = &dice[*index - 1]->GetDie()->gameObject();
  } else {
    object = scene_.Find(target);
    if (!object) {
      // The second, wider search serves the message alone: the command fails either way, but the
      // reader learns whether to wait for the control or correct its name.
      bool hidden = FindIncludingHidden(scene_, target) != nullptr;
      Fail(command, hidden ? "target " + target + " is hidden: it or a parent of it is not shown now"
                           : "unknown target '" + target + "': no object of that name");
      return std::nullopt;
    }
  }
  std::optional<engine::Vector2> point = StateDump::ScreenPointOf(scene_, *object);
  if (!point) {
    Fail(command, "target " + target + " is off screen" +
                      (InScrollWindow(*object) ? " (outside its scroll window: drag the strip to bring it in)" : ""));
    return std::nullopt;
  }
  // The touch would land on whatever lies on top, so a covered target is an error that names the
  // cover, not a tap on the wrong control.
  if (const engine::GameObject* cover = StateDump::CoverAt(scene_, *object, *point)) {
    Fail(command, target + " is covered by " + NamedOwner(*cover));
    return std::nullopt;
  }
  return point;
}

// Called for the three story conditions only. A scene without a story records an error, which
// makes RunUntil fail at once.
bool ScriptDriver::ScenarioConditionHolds(const Command& command) {
  const OrinMainEngine* engine = scene_.FindObjectOfType<OrinMainEngine>();
  if (!engine) {
    Fail(command, "until: this scene plays no story (--scene scenario)");
    return false;
  }
  switch (command.condition) {
    case Condition::MessageWaiting: {
      // Waiting, and the window on screen shows the line.
      const OrinVistaMessageWindow* view = scene_.FindObjectOfType<OrinVistaMessageWindow>();
      // The engine can be waiting before the view has caught up, so the shown text must equal the
      // window's; a tap sent after this condition answers a line that is on screen.
      return engine->messageWindow->IsWait() && view && view->viewRoot && view->viewRoot->activeInHierarchy() &&
             view->text && view->text->text() == engine->messageWindow->Text();
    }
    case Condition::SelectionOpen:
      // Open, and its items are on screen to be tapped.
      return engine->selectionManager->IsStart() &&
             scene_.Find(OrinVistaSelectionManager::ITEM_NAME + std::string("1")) != nullptr;
    default:
      // ConditionHolds passes on three conditions and two have their own case, so this is
      // scenario=LABEL. Being PLAYING is part of it: the label alone does not count during a jump
      // or a set-up.
      return engine->State() == OrinMainEngine::STATE::PLAYING && engine->CurrentData() &&
             engine->CurrentData()->Label() == command.argument;
  }
}

bool ScriptDriver::ConditionHolds(const Command& command) {
  if (command.condition == Condition::MessageWaiting || command.condition == Condition::SelectionOpen ||
      command.condition == Condition::Scenario) {
    return ScenarioConditionHolds(command);
  }
  if (command.condition == Condition::Visible) {
    const engine::GameObject* object = scene_.Find(command.target);
    // Being active is not enough: the object must also have a point on screen, as Resolve demands
    // of a target.
    return object && object->activeInHierarchy() && StateDump::ScreenPointOf(scene_, *object);
  }
  const DiceMain* main = scene_.FindObjectOfType<DiceMain>();
  if (!main) {
    Fail(command, "until: this scene has no dice table");
    return false;
  }
  // The name was checked by ParseCondition, so the conversion gives a real state to compare with.
  if (command.condition == Condition::State) return main->state == StateDump::StateFromName(command.argument);
  // What is left is roll-ended, which needs three things together: the table back in its default
  // state, no dice being added and IsEnd reporting true.
  return main->state == DiceMain::STATE::DEFAULT && !main->isAddingDice && main->IsEnd();
}

// The finger comes up, and one frame passes so that what the lift does (a tap's message,
// a throw) has happened before the next command looks at the screen.
ScriptDriver::Progress ScriptDriver::Lift(const Command& command, std::optional<engine::Vector2> position) {
  // The call after that frame ends here, so a command may return Lift's answer on both calls
  // without testing which one it is.
  if (stepLifted_) return Progress::Done;
  if (!FingerUp(command, position)) return Progress::Failed;
  stepLifted_ = true;
  return Progress::NeedsFrame;
}

// There is a single finger, so a second touch is refused. The position is remembered for
// FingerMove and FingerUp.
bool ScriptDriver::FingerDown(const Command& command, engine::Vector2 position) {
  if (fingerDown_) {
    Fail(command, "the finger is already down; release it first");
    return false;
  }
  engine::Input::FeedPointer({engine::PointerEvent::Phase::Began, 0, position});
  fingerDown_ = true;
  fingerPosition_ = position;
  return true;
}

bool ScriptDriver::FingerMove(engine::Vector2 position) {
  // A finger that has not moved sends no event, as when a drag has no offset or a release is at
  // the point of the press.
  if (position.x == fingerPosition_.x && position.y == fingerPosition_.y) return false;
  engine::Input::FeedPointer({engine::PointerEvent::Phase::Moved, 0, position});
  fingerPosition_ = position;
  return true;
}

bool ScriptDriver::FingerUp(const Command& command, std::optional<engine::Vector2> position) {
  if (!fingerDown_) {
    Fail(command, "the finger is up");
    return false;
  }
  // A lift at another place sends a move first, so the end event has the position the finger last
  // moved to. Without a position it lifts where it is.
  if (position) FingerMove(*position);
  engine::Input::FeedPointer({engine::PointerEvent::Phase::Ended, 0, fingerPosition_});
  fingerDown_ = false;
  return true;
}

// Script times are measured on the scene's unscaled clock, which advances with frames, so within
// one BeforeFrame call no time passes.
float ScriptDriver::Now() const { return scene_.time().unscaledTime(); }

// One file leads to the next (a setting file to its tables): between two downloads a frame
// may have none in flight, and the wait still hangs on the network.
void ScriptDriver::NoteDownloads() {
  const engine::Downloader* downloader = scene_.GetSystem<engine::Downloader>();
  // Once set, the flag stays set until RunUntil clears it at the start of the next until. A scene
  // without a downloader leaves it false.
  stepDownloaded_ = stepDownloaded_ || (downloader && downloader->activeCount() > 0);
}

// Without a download in this wait the real clock has no say, and the scene's time alone sets the
// limit.
bool ScriptDriver::WaitingOnDownloads(float seconds) const {
  if (!stepDownloaded_) return false;
  std::chrono::duration<float> clock = std::chrono::steady_clock::now() - stepStartClock_;
  return clock.count() < seconds;
}

ScriptDriver::Progress ScriptDriver::Fail(const Command& command, const std::string& message) {
  // The first message is kept, as later ones may be mere consequences of it. Returning Failed lets
  // a Run method report and leave in one statement.
  if (error_.empty()) error_ = "line " + std::to_string(command.line) + ": " + message;
  return Progress::Failed;
}
