#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/ScriptDriver.h"
#include "app/TableScene.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

// The program from its options to its exit code: the data folder, the random seed, the frame
// delta, the language and the debug flag; the table scene with its camera, light and
// screen; the host (a window, or headless); the script or the demo roll.
class Program {
 public:
  // Exit codes: 0 done, 1 the run failed (a script step, the window, the data folder),
  // 2 the command line or the deployment (no usable store key) was refused.
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailed = 1;
  static constexpr int kExitUsage = 2;

  static constexpr float kHeadlessDelta = 1.0f / 60.0f;
  static constexpr std::uint32_t kHeadlessSeed = 1;

  // The lines of the demo roll: wait for the table's first result, hold the roll button,
  // let go, wait for the result.
  static const char* const kDemoScript;

  Program(ProgramOptions options, std::ostream& out, std::ostream& err);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  int Run();
  static int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

  // The seed and frame delta this run uses (after Run has started).
  std::uint32_t seed() const { return seed_; }
  // The scene of the last run, kept until the program is destroyed; null before Run.
  engine::Scene* scene() const { return scene_.get(); }
  float fixedDelta() const { return fixedDelta_; }

 private:
  bool PrepareEnvironment();
  void OpenAudio();
  std::optional<ScriptDriver::Parsed> LoadCommands();
  void BuildScene();
  int RunCapture();
  int RunHeadless(ScriptDriver* driver);
  int RunWindow(ScriptDriver* driver);
  int Finish(const ScriptDriver* driver);
  void PrintDemoResult() const;

  ProgramOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  bool headless_ = false;
  std::uint32_t seed_ = kHeadlessSeed;
  float fixedDelta_ = 0.0f;
  std::unique_ptr<engine::Scene> scene_;
  TableSceneOptions tableOptions_;
};
