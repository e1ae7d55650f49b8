#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/DiceResourceData.h"
#include "engine/core/Vector2.h"

class RandomUserActions;
namespace engine {
class Scene;
}

// Drives a running scene the way a user would, from a script of one command a line
// ('#' starts a comment):
//   wait SECONDS | frames N | press TARGET | hold TARGET SECONDS | release TARGET |
//   tap TARGET | drag TARGET DX DY SECONDS | until CONDITION [TIMEOUT] | set DICE |
//   hand | shake G SECONDS | screenshot PATH | dump PATH | key NAME | key-hold NAME SECONDS |
//   scroll UP|DOWN | random N [SEED] | quit
// TARGET is an object's name (a control is aimed at the centre of its touch box), die:N
// (the Nth die on the table, counted from 1) or @X,Y (screen pixels, origin top-left).
// DX DY are pixels with y growing downwards, like @X,Y. CONDITION is roll-ended,
// state=NAME or visible:NAME, and in the story message-waiting, selection-open or
// scenario=LABEL. `key` presses a key for one frame (Escape is the back key);
// `key-hold` holds it down for SECONDS (Ctrl is either control key); `scroll` turns the
// mouse wheel one notch away from the user (UP) or towards them (DOWN) for one frame.
// `set` replaces the table's dice the way opening a bookmark
// does (DICE as DiceSetNotation reads it) and waits until they are built.
// `hand` passes one hand across the synthetic camera and waits until it has passed;
// `shake` shakes the device with an acceleration of G (in g) for SECONDS.
// `random N [SEED]` does N actions drawn among what the screen offers at each moment
// (RandomUserActions), skipping the ones that cannot be done; for soaks. Input goes through the engine's pointer events, one finger,
// fed between frames, so controls and the table see exactly what a finger would do.
// Times are the scene's unscaled seconds.
class ScriptDriver {
 public:
  enum class Op { Wait, Frames, Press, Hold, Release, Tap, Drag, Until, Set, Hand, Shake, Screen, Screenshot, Dump, Key, KeyHold, Scroll, Random, Quit };
  enum class Condition { RollEnded, State, Visible, MessageWaiting, SelectionOpen, Scenario };

  struct Command {
    int line = 0;
    Op op = Op::Wait;
    std::string target;    // press, hold, release, tap, drag; the object name of visible:; the key
    std::string argument;  // a path, the state name of state=, the label of scenario=
    Condition condition = Condition::RollEnded;
    float seconds = 0.0f;  // wait, hold, drag, shake; the timeout of until
    float g = 0.0f;        // shake; the wheel's turn of scroll
    int frames = 0;
    engine::Vector2 offset;  // drag, in pixels with y growing downwards
    std::vector<DiceResourceData> dice;  // set
    std::pair<int, int> screen;          // screen: width, height in pixels
    std::uint32_t seed = 1;              // random; its N is `frames`
  };

  struct Parsed {
    std::vector<Command> commands;
    std::string error;  // "line N: ..." when a line cannot be read
    bool ok() const { return error.empty(); }
  };

  static constexpr float kDefaultUntilTimeout = 30.0f;
  // Bounds of what a person writes: no step longer than an hour, no script above 1 MiB.
  static constexpr float kMaxSeconds = 3600.0f;
  static constexpr int kMaxFrames = 216000;  // an hour at 60 frames per second
  static constexpr std::size_t kMaxScriptBytes = 1024 * 1024;
  // Longest a `set` may take to build its dice (one per frame).
  static constexpr float kSetTimeout = 30.0f;

  static Parsed Parse(std::string_view text);
  // As Parse, of the file's text; every error begins with the path.
  static Parsed Load(const std::filesystem::path& path);

  ScriptDriver(engine::Scene& scene, std::vector<Command> commands);
  ~ScriptDriver();
  static constexpr int kMaxRandomActions = 1000000;

  // Called before each frame. Runs the commands that take no frame and feeds the input
  // of the ones that do; false once the script has ended, quit or failed.
  bool BeforeFrame();

  bool failed() const { return !error_.empty(); }
  // "line N: ..." naming the command that failed.
  const std::string& error() const { return error_; }
  bool finished() const { return next_ >= commands_.size(); }
  // The line of the command in progress; 0 once the script is through.
  int currentLine() const { return finished() ? 0 : commands_[next_].line; }
  bool quitRequested() const { return quit_; }

 private:
  enum class Progress { Done, NeedsFrame, Failed };

  static Parsed LoadText(const std::filesystem::path& path);
  Progress Advance(const Command& command);
  Progress RunWait(const Command& command);
  Progress RunFrames(const Command& command);
  Progress RunPress(const Command& command);
  Progress RunHold(const Command& command);
  Progress RunRelease(const Command& command);
  Progress RunTap(const Command& command);
  Progress RunDrag(const Command& command);
  Progress RunUntil(const Command& command);
  Progress RunSet(const Command& command);
  Progress RunHand(const Command& command);
  Progress RunShake(const Command& command);
  Progress RunScreen(const Command& command);
  Progress RunTimed(float seconds);
  Progress RunScreenshot(const Command& command);
  Progress RunDump(const Command& command);
  Progress RunKey(const Command& command);
  Progress RunKeyHold(const Command& command);
  Progress RunScroll(const Command& command);
  Progress RunRandom(const Command& command);

  std::optional<engine::Vector2> Resolve(const Command& command);
  bool ConditionHolds(const Command& command);
  bool ScenarioConditionHolds(const Command& command);
  bool FingerDown(const Command& command, engine::Vector2 position);
  bool FingerMove(engine::Vector2 position);
  bool FingerUp(const Command& command, std::optional<engine::Vector2> position);
  Progress Lift(const Command& command, std::optional<engine::Vector2> position);
  float Now() const;
  float Elapsed() const { return Now() - stepStart_; }
  // A wait during which files were downloaded has not timed out before its time has passed on
  // the clock as well: headless, the table runs many times faster than real time, the network
  // does not.
  void NoteDownloads();
  bool WaitingOnDownloads(float seconds) const;
  Progress Fail(const Command& command, const std::string& message);

  engine::Scene& scene_;
  std::vector<Command> commands_;
  std::size_t next_ = 0;
  std::string error_;
  bool quit_ = false;

  // The finger.
  bool fingerDown_ = false;
  engine::Vector2 fingerPosition_;

  // Progress of the command that spans frames.
  bool stepStarted_ = false;
  bool setReplaced_ = false;  // the set command has removed the old dice and started the new
  float stepStart_ = 0.0f;
  std::chrono::steady_clock::time_point stepStartClock_;
  bool stepDownloaded_ = false;  // a download was in flight during the wait
  int stepFrames_ = 0;
  engine::Vector2 stepOrigin_;
  bool stepReachedEnd_ = false;
  bool stepLifted_ = false;  // the finger has come up; the command ends after this frame

  // Progress of `random`: the actions drawn so far, the one in progress, those skipped.
  std::unique_ptr<RandomUserActions> randomActions_;
  std::optional<Command> randomStep_;
  int randomDone_ = 0;
  int randomSkipped_ = 0;
};
