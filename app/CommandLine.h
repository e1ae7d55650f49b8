#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/DiceResourceData.h"
#include "catalog/DiceResourceDataSet.h"

// Where the motion trigger's pictures come from.
struct CameraSource {
  enum class Kind { None, Synthetic, V4l2, Device };  // Device: the platform's own camera
  Kind kind = Kind::None;
  std::string argument;  // the pattern name or the device path
};

// What the program was asked to do, as read from its command line.
struct ProgramOptions {
  bool headless = false;
  int screenWidth = 540;
  int screenHeight = 960;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::uint32_t> seed;
  std::optional<float> fixedDt;
  std::optional<std::string> lang;  // "ja" or "en"
  CameraSource camera;
  // The SDL audio driver to open; unset: the default one in a window, none headless.
  std::optional<std::string> audioDriver;
  std::string cameraPermission = "ask";  // "grant", "deny" or "ask"
  std::optional<std::filesystem::path> script;
  std::optional<int> frames;
  bool debug = false;
  bool demo = false;
  bool skipTutorial = false;  // store the first-run tutorial as played before the run
  std::string scene = "table";  // "table", "scenario" or "capture"
  std::optional<std::string> setting;  // the scenario's setting file; the sample story's when unset
  bool debugBoot = false;               // the scenario starts without its title
  std::optional<std::vector<DiceResourceData>> diceSet;  // the table's dice at start
  std::string ads = "house";  // the banner's provider: "house" or "none"
  // Unsafe strips at the top and bottom edges of the screen, in pixels.
  int safeAreaTop = 0;
  int safeAreaBottom = 0;
  bool help = false;
};

// Reads the options every front end shares. Anything it does not understand is an error
// whose text says which argument was wrong and why.
class CommandLine {
 public:
  struct Result {
    ProgramOptions options;
    std::string error;  // empty when the command line was read
    bool ok() const { return error.empty(); }
  };

  static Result Parse(const std::vector<std::string_view>& arguments);
  static Result Parse(int argc, const char* const* argv);
  static std::string Usage(std::string_view programName);

  // The most dice --set and the script's `set` put on the table (DiceSetNotation reads them).
  static constexpr int kMaxDice = DiceResourceDataSet::MAX_DICE;
  // "WIDTHxHEIGHT" in pixels, each side 1 to 16384.
  static std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text);
};
