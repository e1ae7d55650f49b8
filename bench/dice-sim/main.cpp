// dice-sim: rolls a dice set on the real table, headless and seeded, and reports whether
// the dice are fair, how fast a roll settles and whether any roll got stuck.
//
//   dice-sim --set "2d6+1d20" --rolls 20000 --seed 7 [--flick] [--json]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ChiSquare.h"
#include "DiceSim.h"
#include "SetNotation.h"
#include "engine/core/Console.h"

namespace {

struct Options {
  DiceSim::Settings sim;
  bool json = false;
};

[[noreturn]] void Usage(const std::string& problem) {
  std::cerr
      << "dice-sim: " << problem << "\n"
      << "usage: dice-sim [--set SET] [--rolls N] [--seed S] [--flick] [--json] [--verbose] [--tune NAME=VALUE ...]\n"
      << "  SET like d6, 2d6+1d20, d10x10+d10 (x10: the tens die)\n";
  std::exit(2);
}

long ParseNumber(const std::string& text, const std::string& option, long min, long max) {
  try {
    std::size_t used = 0;
    long value = std::stol(text, &used);
    if (used == text.size() && value >= min && value <= max) return value;
  } catch (const std::exception&) {
  }
  Usage(option + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max));
}

// --tune NAME=VALUE changes one tuning value of the table for experiments.
void Tune(TableSceneOptions& table, const std::string& setting) {
  std::size_t equals = setting.find('=');
  if (equals == std::string::npos) Usage("--tune needs NAME=VALUE");
  std::string name = setting.substr(0, equals);
  float value = 0.0f;
  try {
    value = std::stof(setting.substr(equals + 1));
  } catch (const std::exception&) {
    Usage("--tune " + name + " needs a number");
  }
  std::map<std::string, float*> fields = {
      {"gravity", &table.gravity.y},
      {"drag", &table.drag},
      {"dragAngler", &table.dragAngler},
      {"mass", &table.mass},
      {"forcePower", &table.forcePower},
      {"rotPower", &table.rotPower},
      {"width", &table.arenaWidth},
      {"depth", &table.arenaDepth},
      {"height", &table.arenaHeight},
      {"dropHeight", &table.dropHeight},
      {"floorFriction", &table.floorSurface.dynamicFriction},
      {"floorBounce", &table.floorSurface.bounciness},
      {"wallFriction", &table.wallSurface.dynamicFriction},
      {"wallBounce", &table.wallSurface.bounciness},
      {"dieFriction", &table.dice.surface.dynamicFriction},
      {"dieBounce", &table.dice.surface.bounciness},
      {"dieRadius", &table.dice.dieRadius},
      {"sleep", &table.dice.sleepThreshold},
      {"skirtWidth", &table.skirtWidth},
      {"skirtFriction", &table.skirtSurface.dynamicFriction},
      {"barrierScale", &table.barrierScale},
      {"barrierMass", &table.barrierMass},
  };
  if (name == "stepHz" || name == "iterations") {
    if (value < 1.0f) Usage("--tune " + name + " needs a positive number");
    if (name == "stepHz") table.fixedTimeStep = 1.0f / value;
    if (name == "iterations") table.solverIterations = static_cast<int>(value);
    return;
  }
  auto field = fields.find(name);
  if (field == fields.end()) Usage("no tuning value named " + name);
  *field->second = name == "gravity" ? -value : value;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  std::string set = "d6";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--set") {
      set = value();
    } else if (arg == "--rolls") {
      options.sim.rolls = static_cast<int>(ParseNumber(value(), arg, 1, 100000000));
    } else if (arg == "--seed") {
      options.sim.seed = static_cast<std::uint32_t>(ParseNumber(value(), arg, 0, 4294967295L));
    } else if (arg == "--flick") {
      options.sim.flick = true;
    } else if (arg == "--tune") {
      Tune(options.sim.table, value());
    } else if (arg == "--verbose") {
      options.sim.verbose = true;
    } else if (arg == "--json") {
      options.json = true;
    } else {
      Usage("unknown option " + arg);
    }
  }
  try {
    options.sim.set = ParseSetNotation(set);
  } catch (const std::exception& error) {
    Usage(error.what());
  }
  return options;
}

float Quantile(std::vector<float> values, double q) {
  if (values.empty()) return 0.0f;
  std::sort(values.begin(), values.end());
  std::size_t index = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

nlohmann::json ToJson(const DiceSim::Report& report) {
  nlohmann::json kinds = nlohmann::json::object();
  for (const auto& [kind, counts] : report.faces) {
    ChiSquare test = ChiSquare::AgainstUniform(counts);
    kinds[kind] = {{"faces", counts}, {"chi2", test.statistic}, {"p", test.p}};
  }
  float max =
      report.settleSeconds.empty() ? 0.0f : *std::max_element(report.settleSeconds.begin(), report.settleSeconds.end());
  return {
      {"kinds", kinds},
      {"settle",
       {{"median", Quantile(report.settleSeconds, 0.5)}, {"p95", Quantile(report.settleSeconds, 0.95)}, {"max", max}}},
      {"stuck", report.stuck},
      {"escaped", report.escaped},
      {"cpu_per_roll_s", report.rolls > 0 ? report.cpuSeconds / report.rolls : 0.0},
      {"rolls", report.rolls}};
}

void PrintText(const nlohmann::json& result) {
  std::printf("rolls %d, stuck %d, escaped %d, cpu per roll %.5f s\n", result["rolls"].get<int>(),
              result["stuck"].get<int>(), result["escaped"].get<int>(), result["cpu_per_roll_s"].get<double>());
  std::printf("settle (release to result, simulated s): median %.3f  p95 %.3f  max %.3f\n",
              result["settle"]["median"].get<double>(), result["settle"]["p95"].get<double>(),
              result["settle"]["max"].get<double>());
  for (const auto& [kind, entry] : result["kinds"].items()) {
    std::printf("%-7s chi2 %8.3f  p %.4f  faces", kind.c_str(), entry["chi2"].get<double>(), entry["p"].get<double>());
    for (const auto& count : entry["faces"]) std::printf(" %lld", count.get<long long>());
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  engine::Console::SetSink([](engine::LogLevel level, std::string_view text) {
    if (level != engine::LogLevel::Log) std::cerr << text << "\n";
  });
  nlohmann::json result = ToJson(DiceSim::Run(options.sim));
  if (options.json) {
    std::cout << result.dump(2) << "\n";
  } else {
    PrintText(result);
  }
  return result["stuck"].get<int>() == 0 && result["escaped"].get<int>() == 0 ? 0 : 1;
}
