// dice-sim: rolls a dice set on the real table, headless and seeded, and reports whether
// the dice are fair, how fast a roll settles and whether any roll got stuck.
//
//   dice-sim --set "2d6+1d20" --rolls 20000 --seed 7 [--flick | --sensor | --add]
//            [--screen 540x960]
//            [--json] [--sequence FILE]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ChiSquare.h"
#include "DiceSim.h"
#include "FaceDependence.h"
#include "catalog/DiceSetNotation.h"
#include "engine/core/Console.h"

namespace {

// More than the table takes (CommandLine::kMaxDice): the simulation also measures piles.
constexpr int kMaxDice = 1000;
// A face that foretells the next one by more than this many standard errors fails the run.
constexpr double kDependenceSigmas = 3.5;

struct Options {
  DiceSim::Settings sim;
  bool json = false;
  // Empty means no sequence file is written.
  std::string sequencePath;
};

// The text ends on the --tune heading because both places that print it append TuningList right
// after.
constexpr const char* kUsage =
    "usage: dice-sim [--set SET] [--rolls N] [--seed S] [--flick | --sensor | --add] [--screen WxH] [--watch S] [--json] [--verbose]\n"
    "                [--sequence FILE] [--tune NAME=VALUE ...]\n"
    "  SET as dice-table reads it: 2d6+1d20, \"2d6, d20:dia:black\", d10x10+d10 (x10: the tens die)\n"
    "  rolls by the roll button held 0.1 to 1 s, by flicking every die (--flick), or as a shake\n"
    "    or the camera rolls: press and release in one frame (--sensor), or by taking the set off\n"
    "    and adding it again as new dice, each thrown as it is added (--add)\n"
    "  --screen the screen the table is laid out for, as the program lays it out (default 540x960)\n"
    "  --watch S keeps watching S seconds after each result and counts the dice that then show\n"
    "    another face (changed)\n"
    "  --sequence FILE writes every finished roll's faces, a line per roll in table order\n"
    "  per kind it reports the rate at which a die repeats its last face (with its z against\n"
    "    chance) and the independence test of face and next face; it exits 1 on dependence\n"
    "    beyond 3.5 standard errors, as on a stuck, escaped or unread die, and on a die whose face\n"
    "    read is not the one nearest to up (misread); dice counted while leaning more than 15\n"
    "    degrees (no knock laid them flat) are reported\n"
    "  --tune NAME=VALUE changes one tuning value of the table (NAME from MIN to MAX):\n";

// Declared ahead because Usage prints the list, while its definition needs the tuning table
// further down.
std::string TuningList();

// Ends the process with status 2, which keeps a bad command line apart from status 1, a run whose
// dice failed. Being noreturn lets ParseNumber end in a call to it without returning a value, and
// lets Tune and ParseOptions go on as if their checks had passed.
[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << "dice-sim: " << problem << "\n" << kUsage << TuningList();
  std::exit(2);
}

// Returns only a value within min and max, both included, so callers may cast to a narrower type
// that holds that range. Text that stol throws on (empty, no digits, too large) falls through the
// empty catch to the same message as a value out of range.
long ParseNumber(const std::string& text, const std::string& option, long min, long max) {
  try {
    std::size_t used = 0;
    long value = std::stol(text, &used);
    // stol stops at the first character it cannot use, so "12x" gives 12 with used 2 of 3;
    // comparing used with the length refuses such trailing text.
    if (used == text.size() && value >= min && value <= max) return value;
  } catch (const std::exception&) {
  }
  Usage(option + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max));
}

// One value --tune may change, with the range the table still rolls in.
struct Tuning {
  const char* name;
  // Both ends are allowed values, and TuningList prints them as the range.
  float min;
  float max;
  // A plain function pointer, so the lambdas that fill it must capture nothing.
  void (*apply)(TableSceneOptions& table, float value);
};

// FIELD is pasted in as a member path, so it may reach into a nested struct, as
// floorSurface.dynamicFriction does. The value is stored unchanged; a setting that needs
// converting has its own Tuning entry instead.
#define DICE_TUNING(NAME, MIN, MAX, FIELD) \
  Tuning { NAME, MIN, MAX, [](TableSceneOptions& table, float value) { table.FIELD = value; } }

// Built once on the first call and returned by reference, so the iterators Tune takes from
// separate calls belong to one vector and stay valid. Three entries convert their value: gravity
// 9.8 is stored as y = -9.8, stepHz 50 as a time step of 0.02 s, and iterations 12.7 is cut to 12.
const std::vector<Tuning>& Tunings() {
  static const std::vector<Tuning> tunings = {
      Tuning{"gravity", 0.1f, 200.0f, [](TableSceneOptions& table, float value) { table.gravity.y = -value; }},
      DICE_TUNING("drag", 0.0f, 100.0f, drag),
      DICE_TUNING("dragAngler", 0.0f, 100.0f, dragAngler),
      DICE_TUNING("mass", 0.01f, 10000.0f, mass),
      DICE_TUNING("forcePower", 0.0f, 10000.0f, forcePower),
      DICE_TUNING("rotPower", 0.0f, 10000.0f, rotPower),
      DICE_TUNING("width", 1.0f, 200.0f, arenaWidth),
      DICE_TUNING("depth", 1.0f, 200.0f, arenaDepth),
      DICE_TUNING("height", 0.5f, 100.0f, arenaHeight),
      DICE_TUNING("dropHeight", 0.0f, 50.0f, dropHeight),
      DICE_TUNING("floorFriction", 0.0f, 2.0f, floorSurface.dynamicFriction),
      DICE_TUNING("floorBounce", 0.0f, 1.0f, floorSurface.bounciness),
      DICE_TUNING("wallFriction", 0.0f, 2.0f, wallSurface.dynamicFriction),
      DICE_TUNING("wallBounce", 0.0f, 1.0f, wallSurface.bounciness),
      DICE_TUNING("dieFriction", 0.0f, 2.0f, dice.surface.dynamicFriction),
      DICE_TUNING("dieBounce", 0.0f, 1.0f, dice.surface.bounciness),
      DICE_TUNING("dieRadius", 0.05f, 10.0f, dice.dieRadius),
      DICE_TUNING("sleep", 0.0f, 10.0f, dice.sleepThreshold),
      DICE_TUNING("skirtWidth", 0.0f, 10.0f, skirtWidth),
      DICE_TUNING("skirtFriction", 0.0f, 2.0f, skirtSurface.dynamicFriction),
      DICE_TUNING("barrierScale", 0.5f, 5.0f, barrierScale),
      Tuning{"stepHz", 30.0f, 1000.0f, [](TableSceneOptions& table, float value) { table.fixedTimeStep = 1.0f / value; }},
      Tuning{"iterations", 1.0f, 100.0f,
             [](TableSceneOptions& table, float value) { table.solverIterations = static_cast<int>(value); }},
  };
  return tunings;
}

#undef DICE_TUNING

std::string TuningList() {
  std::string list;
  for (const Tuning& tuning : Tunings()) {
    // snprintf cuts a longer line to fit the buffer, and the cut would take the line break with
    // it, so a much longer tuning name needs a larger buffer.
    char line[96];
    std::snprintf(line, sizeof line, "    %-14s %g to %g\n", tuning.name, static_cast<double>(tuning.min),
                  static_cast<double>(tuning.max));
    list += line;
  }
  return list;
}

// Checks one NAME=VALUE fully before it touches the table. Settings are applied as they are read,
// so when a name is given twice the later value stands.
void Tune(TableSceneOptions& table, const std::string& setting) {
  std::size_t equals = setting.find('=');
  if (equals == std::string::npos) Usage("--tune needs NAME=VALUE, got '" + setting + "'");
  std::string name = setting.substr(0, equals);
  // Names must match exactly, including upper and lower case.
  auto tuning = std::find_if(Tunings().begin(), Tunings().end(), [&](const Tuning& t) { return name == t.name; });
  if (tuning == Tunings().end()) Usage("--tune: no tuning value named '" + name + "'");
  std::string text = setting.substr(equals + 1);
  float value = 0.0f;
  std::size_t used = 0;
  try {
    value = std::stof(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // The range test is written as a negated "inside" because stof accepts "nan", and every
  // comparison with NaN is false: testing for below min or above max would let it through. A value
  // such as "0.5x" fails earlier, with used 3 of 4.
  if (used == 0 || used != text.size() || !(value >= tuning->min && value <= tuning->max)) {
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g", static_cast<double>(tuning->min), static_cast<double>(tuning->max));
    Usage("--tune " + name + " needs a number from " + range + ", got '" + text + "'");
  }
  tuning->apply(table, value);
}

// --screen WxH, the screen in pixels that the program would lay the table out for.
void ParseScreen(const std::string& text, DiceSim::Settings& sim) {
  // Splits at the first x: "540x960" gives "540" and "960", while "540x960x2" leaves "960x2" for
  // the height, which ParseNumber refuses.
  std::size_t by = text.find('x');
  if (by == std::string::npos) Usage("--screen needs WIDTHxHEIGHT, like 540x960, got '" + text + "'");
  sim.screenWidth = static_cast<int>(ParseNumber(text.substr(0, by), "--screen width", 64, 16384));
  sim.screenHeight = static_cast<int>(ParseNumber(text.substr(by + 1), "--screen height", 64, 16384));
}

// Reads the arguments from left to right, and a repeated option overwrites the earlier one. The
// three trigger options share one field, so the last of them given decides; with none, the roll
// button is used. The first bad argument ends the program.
Options ParseOptions(int argc, char** argv) {
  Options options;
  std::string set = "d6";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read the value as an
    // option. It must be called once per option that has a value.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      // Help that was asked for goes to standard output with status 0, unlike Usage, which writes
      // to standard error.
      std::cout << kUsage << TuningList();
      std::exit(0);
    } else if (arg == "--set") {
      set = value();
    } else if (arg == "--rolls") {
      options.sim.rolls = static_cast<int>(ParseNumber(value(), arg, 1, 100000000));
    } else if (arg == "--seed") {
      options.sim.seed = static_cast<std::uint32_t>(ParseNumber(value(), arg, 0, 4294967295L));
    } else if (arg == "--screen") {
      ParseScreen(value(), options.sim);
    } else if (arg == "--watch") {
      // Whole seconds only: ParseNumber refuses "0.5".
      options.sim.watchSeconds = static_cast<float>(ParseNumber(value(), arg, 0, 60));
    } else if (arg == "--flick") {
      options.sim.trigger = DiceSim::Settings::Trigger::Flick;
    } else if (arg == "--sensor") {
      options.sim.trigger = DiceSim::Settings::Trigger::Sensor;
    } else if (arg == "--add") {
      options.sim.trigger = DiceSim::Settings::Trigger::Add;
    } else if (arg == "--tune") {
      Tune(options.sim.table, value());
    } else if (arg == "--verbose") {
      options.sim.verbose = true;
    } else if (arg == "--sequence") {
      options.sequencePath = value();
    } else if (arg == "--json") {
      options.json = true;
    } else {
      Usage("unknown option " + arg);
    }
  }
  std::string error;
  // Parsed after the loop, so the default "d6" takes the same path as a set given by the user, and
  // only the last --set is read.
  std::optional<std::vector<DiceResourceData>> dice = DiceSetNotation::Parse(set, kMaxDice, error);
  if (!dice) Usage("--set: " + error);
  options.sim.set = std::move(*dice);
  return options;
}

// Takes its values by copy because it sorts them, which leaves the report's vectors in their
// order. It picks the value at the nearest position and never averages two: for 4 values the
// median is index 0.5 * 3 + 0.5 = 2, the third smallest, and for 10 values the 95% quantile is
// index 9, the largest.
float Quantile(std::vector<float> values, double q) {
  if (values.empty()) return 0.0f;
  std::sort(values.begin(), values.end());
  std::size_t index = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

float Mean(const std::vector<float>& values) {
  // Summed in double, since a float total would lose the small additions of a long run.
  double sum = 0.0;
  for (float value : values) sum += value;
  return values.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(values.size()));
}

// Builds the one result that the JSON output, PrintText and AnyDependent all read, so a key
// renamed here must be renamed in them too.
nlohmann::json ToJson(const DiceSim::Report& report) {
  nlohmann::json kinds = nlohmann::json::object();
  for (const auto& [kind, counts] : report.faces) {
    ChiSquare test = ChiSquare::AgainstUniform(counts);
    kinds[kind] = {{"faces", counts}, {"chi2", test.statistic}, {"p", test.p}};
    auto pairs = report.pairs.find(kind);
    // A kind without recorded pairs gets the default values, with 0 transitions, so its entry
    // still has every key that PrintText reads.
    FaceDependence dependence = pairs == report.pairs.end() ? FaceDependence{} : FaceDependence::Of(pairs->second);
    // The verdict is stored with the numbers, so the printed DEPENDENT mark and the exit status
    // cannot disagree.
    kinds[kind]["repeat"] = {{"pairs", dependence.transitions},  {"rate", dependence.repeatRate},
                             {"chance", dependence.chanceRate},  {"z", dependence.repeatZ},
                             {"chi2", dependence.table.statistic}, {"df", dependence.table.degreesOfFreedom},
                             {"p", dependence.table.p},          {"dependent", dependence.Beyond(kDependenceSigmas)}};
  }
  // max_element returns the end iterator for an empty vector, which must not be read; this happens
  // when no roll finished.
  float max =
      report.settleSeconds.empty() ? 0.0f : *std::max_element(report.settleSeconds.begin(), report.settleSeconds.end());
  return {
      {"kinds", kinds},
      {"settle",
       {{"median", Quantile(report.settleSeconds, 0.5)}, {"p95", Quantile(report.settleSeconds, 0.95)}, {"max", max}}},
      {"travel",
       {{"mean", Mean(report.travel)}, {"median", Quantile(report.travel, 0.5)}, {"p95", Quantile(report.travel, 0.95)}}},
      {"arena", {report.arenaWidth, report.arenaDepth}},
      {"stuck", report.stuck},
      {"escaped", report.escaped},
      {"unread", report.unread},
      {"misread", report.misread},
      {"counted", report.counted},
      {"leaning", {{"dice", report.leaning}, {"greatestDegrees", report.greatestLean}}},
      {"changed", report.changed},
      {"cpu_per_roll_s", report.rolls > 0 ? report.cpuSeconds / report.rolls : 0.0},
      {"rolls", report.rolls}};
}

// Reads keys from a const object, where looking up a missing key is undefined rather than adding
// it, so each key used here must be set by ToJson.
void PrintText(const nlohmann::json& result) {
  std::printf("rolls %d, stuck %d, escaped %d, unread %d, changed %d, cpu per roll %.5f s\n",
              result["rolls"].get<int>(), result["stuck"].get<int>(), result["escaped"].get<int>(),
              result["unread"].get<int>(), result["changed"].get<int>(), result["cpu_per_roll_s"].get<double>());
  std::printf("dice counted %lld: misread %d (not the face nearest to up), leaning %d (more than 15 degrees off, "
              "greatest %.1f)\n",
              result["counted"].get<long long>(), result["misread"].get<int>(), result["leaning"]["dice"].get<int>(),
              result["leaning"]["greatestDegrees"].get<double>());
  std::printf("settle (release to result, simulated s): median %.3f  p95 %.3f  max %.3f\n",
              result["settle"]["median"].get<double>(), result["settle"]["p95"].get<double>(),
              result["settle"]["max"].get<double>());
  std::printf("travel (release to rest, horizontal, units): mean %.2f  median %.2f  p95 %.2f on a floor of %.1f x %.1f\n",
              result["travel"]["mean"].get<double>(), result["travel"]["median"].get<double>(),
              result["travel"]["p95"].get<double>(), result["arena"][0].get<double>(), result["arena"][1].get<double>());
  for (const auto& [kind, entry] : result["kinds"].items()) {
    std::printf("%-7s chi2 %8.3f  p %.4f  faces", kind.c_str(), entry["chi2"].get<double>(), entry["p"].get<double>());
    for (const auto& count : entry["faces"]) std::printf(" %lld", count.get<long long>());
    std::printf("\n");
    const nlohmann::json& repeat = entry["repeat"];
    std::printf("        repeats %.4f (chance %.4f, z %+.2f over %lld pairs), next face chi2 %.1f df %d p %.4f%s\n",
                repeat["rate"].get<double>(), repeat["chance"].get<double>(), repeat["z"].get<double>(),
                repeat["pairs"].get<long long>(), repeat["chi2"].get<double>(), repeat["df"].get<int>(),
                repeat["p"].get<double>(), repeat["dependent"].get<bool>() ? "  DEPENDENT" : "");
  }
}

bool AnyDependent(const nlohmann::json& result) {
  for (const auto& [kind, entry] : result["kinds"].items()) {
    if (entry["repeat"]["dependent"].get<bool>()) return true;
  }
  return false;
}

// Writes a "#" line naming the kind of each die in the set, then a line per finished roll: for
// 2d6+1d20 a row such as "3 5 17". A file that cannot be opened ends the program with status 2.
void WriteSequence(const std::string& path, const DiceSim::Settings& sim, const DiceSim::Report& report) {
  std::ofstream out(path);
  if (!out) {
    std::cerr << "dice-sim: cannot write the sequence to " << path << "\n";
    std::exit(2);
  }
  out << "#";
  for (const DiceResourceData& die : sim.set) out << " " << DiceSim::KindName(die);
  out << "\n";
  for (const std::vector<int>& faces : report.sequence) {
    for (std::size_t i = 0; i < faces.size(); ++i) out << (i ? " " : "") << faces[i];
    out << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  // Set before the run so that messages from building and rolling the table pass through it. Plain
  // log lines are dropped and the rest go to standard error, which keeps standard output to the
  // report alone, so --json output can be piped to a parser.
  engine::Console::SetSink([](engine::LogLevel level, std::string_view text) {
    if (level != engine::LogLevel::Log) std::cerr << text << "\n";
  });
  DiceSim::Report report = DiceSim::Run(options.sim);
  // Comes before the report is printed, so when the file cannot be opened no report appears.
  if (!options.sequencePath.empty()) WriteSequence(options.sequencePath, options.sim, report);
  nlohmann::json result = ToJson(report);
  if (options.json) {
    std::cout << result.dump(2) << "\n";
  } else {
    PrintText(result);
  }
  // Uneven face counts (chi2 and p), leaning dice and changed dice show in the report but do not
  // alter the exit status.
  bool clean = result["stuck"].get<int>() == 0 && result["escaped"].get<int>() == 0 &&
               result["unread"].get<int>() == 0 && result["misread"].get<int>() == 0 && !AnyDependent(result);
  return clean ? 0 : 1;
}
