/*
 * Turns the arguments into ProgramOptions with the help of two tables: switches, which set a bool,
 * and value options, whose handlers check and store a value and return a refusal text that is
 * empty on success. Parse reads from left to right and stops at the first error; rules between
 * options are checked once everything is read, so their order on the command line is free. A
 * repeated option overwrites its earlier value. A failed Result can still hold what was read
 * before the error, so check ok() before using the options.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <algorithm>
#include <map>

#include "catalog/DiceSetNotation.h"
#include "engine/core/NumberParse.h"
#include "engine/device/SyntheticCamera.h"

namespace {

constexpr int kMaxScreenSide = 16384;
// Frame deltas the table can run at: below 0.1 ms a second of table time takes more than
// 10,000 frames (1e-40 would take for ever); above a second it is no longer a frame.
constexpr float kMinFrameDelta = 0.0001f;
constexpr float kMaxFrameDelta = 1.0f;

// Accepts the text only when the number reaches its very end: "12" passes, while "12px" stops at
// the "p" and is refused, as is an empty text.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = engine::NumberParse::FromChars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

bool ParseScreen(std::string_view text, ProgramOptions& options) {
  std::optional<std::pair<int, int>> size = CommandLine::ParseScreenSize(text);
  if (!size) return false;
  // Written only after both sides have passed, so a refused size leaves the earlier one whole.
  options.screenWidth = size->first;
  options.screenHeight = size->second;
  return true;
}

// "TOP,BOTTOM" in pixels, each 0 to the largest screen side.
bool ParseSafeArea(std::string_view text, ProgramOptions& options) {
  std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  auto top = ParseNumber<int>(text.substr(0, comma));
  // The split is at the first comma, so a second one lands in this part and makes it fail:
  // "60,80,5" leaves "80,5", which is no number.
  auto bottom = ParseNumber<int>(text.substr(comma + 1));
  if (!top || !bottom || *top < 0 || *bottom < 0 || *top > kMaxScreenSide || *bottom > kMaxScreenSide) return false;
  options.safeAreaTop = *top;
  options.safeAreaBottom = *bottom;
  return true;
}

// Reads the two plain words first, as they have no colon, then the KIND:ARGUMENT forms. `camera`
// changes only when the text is accepted.
bool ParseCamera(std::string_view text, CameraSource& camera) {
  if (text == "none") {
    camera = {};
    return true;
  }
  if (text == "device") {
    camera = {CameraSource::Kind::Device, {}};
    return true;
  }
  std::size_t colon = text.find(':');
  // An empty argument such as "v4l2:" is refused. Only the first colon splits, so
  // "v4l2:/dev/video0" gives the path "/dev/video0", and an argument may contain further colons.
  if (colon == std::string_view::npos || colon + 1 == text.size()) return false;
  std::string_view kind = text.substr(0, colon);
  std::string argument(text.substr(colon + 1));
  if (kind == "synthetic") {
    // A pattern name is checked right here; a v4l2 path is stored as given.
    if (!engine::SyntheticCamera::PatternFromName(argument)) return false;
    camera = {CameraSource::Kind::Synthetic, argument};
  } else if (kind == "v4l2") {
    camera = {CameraSource::Kind::V4l2, argument};
  } else {
    return false;
  }
  return true;
}

// What one option does with its value; the text explains a refusal.
using ValueOption = std::function<std::string(std::string_view, ProgramOptions&)>;

// The table is built on the first call and shared by later ones. Its keys are views of string
// literals, which live as long as the program.
const std::map<std::string_view, ValueOption>& ValueOptions() {
  static const std::map<std::string_view, ValueOption> table = {
      {"--screen",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         return ParseScreen(value, options) ? "" : "expects WIDTHxHEIGHT in pixels, such as 540x960";
       }},
      {"--data-dir",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         options.dataDir = std::filesystem::path(value);
         return "";
       }},
      {"--seed",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         // An empty result is stored too, and that emptiness is what the next line tests.
         options.seed = ParseNumber<std::uint32_t>(value);
         return options.seed ? "" : "expects a whole number from 0 to 4294967295";
       }},
      {"--fixed-dt",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         auto seconds = ParseNumber<float>(value);
         // NaN compares false with both limits, so the range tests alone would let "nan" through;
         // isfinite stops it.
         if (!seconds || !std::isfinite(*seconds) || *seconds < kMinFrameDelta || *seconds > kMaxFrameDelta) {
           return "expects seconds per frame from 0.0001 to 1, such as 0.016666";
         }
         options.fixedDt = seconds;
         return "";
       }},
      {"--lang",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         if (value != "ja" && value != "en") return "expects ja or en";
         options.lang = std::string(value);
         return "";
       }},
      {"--camera",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         return ParseCamera(value, options.camera) ? "" : "expects synthetic:still, synthetic:wave, v4l2:DEVICE, device or none";
       }},
      {"--camera-permission",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         if (value != "grant" && value != "deny" && value != "ask") return "expects grant, deny or ask";
         options.cameraPermission = std::string(value);
         return "";
       }},
      {"--audio",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         // all_of is true for an empty text, so emptiness needs its own test. The cast is needed
         // because isalnum is undefined for negative char values.
         bool named = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
         });
         if (!named) return "expects the name of an SDL audio driver, such as pulseaudio, alsa or disk";
         options.audioDriver = std::string(value);
         return "";
       }},
      {"--script",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         options.script = std::filesystem::path(value);
         return "";
       }},
      {"--frames",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         options.frames = ParseNumber<int>(value);
         // Zero is a valid count, so the test is on the number and not on its truth value.
         return options.frames && *options.frames >= 0 ? "" : "expects a number of frames, 0 or more";
       }},
      {"--scene",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         if (value != "table" && value != "scenario" && value != "capture") return "expects table, scenario or capture";
         options.scene = std::string(value);
         return "";
       }},
      {"--ads",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         if (value != "house" && value != "none") return "expects house or none";
         options.ads = std::string(value);
         return "";
       }},
      {"--safe-area",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         return ParseSafeArea(value, options) ? "" : "expects TOP,BOTTOM in pixels, such as 60,80";
       }},
      {"--set",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         std::string error;
         // The parser writes its reason into `error`, which the refusal below repeats in brackets.
         options.diceSet = DiceSetNotation::Parse(value, CommandLine::kMaxDice, error);
         return options.diceSet ? "" : "expects dice such as 2d6,d20:dia:black (" + error + ")";
       }},
      {"--setting",
       [](std::string_view value, ProgramOptions& options) -> std::string {
         // Any text is taken here; CheckCombination later makes sure that the scene is the
         // scenario.
         options.setting = std::string(value);
         return "";
       }},
  };
  return table;
}

// Each entry points at the member it sets, so a new switch needs a line here and no change in
// Parse. Two spellings may share one member, as the help switches do.
const std::map<std::string_view, bool ProgramOptions::*>& Switches() {
  static const std::map<std::string_view, bool ProgramOptions::*> table = {
      {"--headless", &ProgramOptions::headless},
      {"--debug", &ProgramOptions::debug},
      {"--demo", &ProgramOptions::demo},
      {"--skip-tutorial", &ProgramOptions::skipTutorial},
      {"--debug-boot", &ProgramOptions::debugBoot},
      {"--help", &ProgramOptions::help},
      {"-h", &ProgramOptions::help},
  };
  return table;
}

// Needs the final options: in "--setting x --scene scenario" the scene is still "table" when
// --setting is read. The first broken rule is the one reported.
std::string CheckCombination(const ProgramOptions& options) {
  if (options.setting && options.scene != "scenario") return "--setting belongs to --scene scenario";
  if (options.debugBoot && options.scene != "scenario") return "--debug-boot belongs to --scene scenario";
  if (options.demo && options.script) return "--demo and --script cannot be combined";
  return "";
}

}  // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string_view>& arguments) {
  Result result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::string_view value;
    bool inlineValue = false;
    // "--seed=5" becomes the name "--seed" and the value "5". Only the first equals sign splits,
    // so a value such as an address with a query keeps its own. An argument without the two dashes
    // is left whole.
    if (std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
      inlineValue = true;
    }
    // A switch given a value is not accepted here: "--debug=1" goes on to the value options, is
    // not found there and is reported as unknown.
    if (auto flag = Switches().find(argument); flag != Switches().end() && !inlineValue) {
      result.options.*(flag->second) = true;
      continue;
    }
    auto option = ValueOptions().find(argument);
    if (option == ValueOptions().end()) {
      // Quotes the argument as it was typed, including a value that was cut off above.
      result.error = "unknown option '" + std::string(arguments[i]) + "'";
      return result;
    }
    if (!inlineValue) {
      if (i + 1 >= arguments.size()) {
        result.error = std::string(argument) + " needs a value";
        return result;
      }
      // The next argument is the value even if it starts with a dash, and stepping `i` keeps it
      // from being read again as an option.
      value = arguments[++i];
    }
    // An empty inline value, as in "--lang=", counts as given; the option's own handler decides
    // whether to refuse it.
    if (std::string refusal = option->second(value, result.options); !refusal.empty()) {
      result.error = std::string(argument) + " " + refusal + " (got '" + std::string(value) + "')";
      return result;
    }
  }
  result.error = CheckCombination(result.options);
  return result;
}

// Starts at 1 because argv[0] is the program's name. The views point into argv, which has to stay
// valid during the call.
CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return Parse(arguments);
}

std::string CommandLine::Usage(std::string_view programName) {
  // An empty program name, as when argv[0] is not known, falls back to the default one.
  std::string name(programName.empty() ? "dice-table" : programName);
  return "usage: " + name +
         " [options]\n"
         "  --headless              run without a window (renders offscreen only for screenshots)\n"
         "  --screen WxH            screen or window size in pixels (default 540x960)\n"
         "  --data-dir DIR          folder for preferences and caches\n"
         "  --seed N                seed of the scene's random generator (default 1 headless, else random)\n"
         "  --fixed-dt S            seconds per frame (default 1/60 headless, else real time)\n"
         "  --lang ja|en            language of the texts\n"
         "  --camera SOURCE         synthetic:still, synthetic:wave, v4l2:/dev/videoN, device (the platform's\n"
         "                          own camera; the page's default) or none (default none)\n"
         "  --camera-permission P   grant, deny or ask (default ask: the answer of the prompt, kept\n"
         "                          in the data folder)\n"
         "  --audio DRIVER          sound output through this SDL audio driver (headless: none unless given;\n"
         "                          disk writes the mix to the file named by SDL_DISKAUDIOFILE)\n"
         "  --set DICE              start with these dice on the table, e.g. 2d6+d20 or 2d6,d20:dia:black\n"
         "  --script FILE           drive the program with the commands in FILE\n"
         "  --frames N              stop after N frames\n"
         "  --debug                 behave as a debug build: the app writes its log lines\n"
         "  --demo                  roll the table's dice once headless, print the faces and the total\n"
         "                          (on the plain table: a tutorial not yet played waits for the next run)\n"
         "  --skip-tutorial         store the first-run tutorial as played, as its last page does, and start\n"
         "                          on the plain table\n"
         "  --scene table|scenario|capture  which scene to start (default table); capture writes the\n"
         "                          history icons to DATA_DIR/Capture and ends\n"
         "  --ads house|none        the banner's ads: the deployment's house banner (default) or none\n"
         "  --safe-area TOP,BOTTOM  unsafe strips at the screen's top and bottom edges, in pixels\n"
         "  --setting PATH|URL      the scenario's setting file in place of the sample story's (with\n"
         "                          --scene scenario): a path in the asset folder, or an http(s) address\n"
         "  --debug-boot            start the story at once, without its title (with --scene scenario)\n"
         "  --help                  show this text\n";
}

std::optional<std::pair<int, int>> CommandLine::ParseScreenSize(std::string_view text) {
  // A capital X works as well. Only the first cross splits, so "540x960x2" leaves "960x2" for the
  // height and is refused.
  std::size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return std::nullopt;
  auto width = ParseNumber<int>(text.substr(0, cross));
  auto height = ParseNumber<int>(text.substr(cross + 1));
  if (!width || !height || *width < 1 || *height < 1 || *width > kMaxScreenSide || *height > kMaxScreenSide) {
    return std::nullopt;
  }
  return std::pair{*width, *height};
}
