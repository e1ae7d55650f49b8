// One settings write (encrypt, store, durable save) and one read, against a bare durable
// append of the same number of bytes (write + fsync) in the same folder. Goals: a write costs
// at most 1.5 times the bare append; a read takes under 20 microseconds.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "persistence/Coffer.h"
#include "persistence/OrinSave.h"

namespace {

namespace fs = std::filesystem;
using KEY_FLOAT = OrinSave::KEY_FLOAT;

// The data folder: beside the program's working directory, so that the store and the bare
// append share one disk (a temporary folder may be memory, where fsync costs nothing).
const fs::path& DataFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::current_path() / "bench-settings-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

struct SettingsRun {
  SettingsRun() {
    engine::Application::SetPersistentDataPath(DataFolder());
    save = scene.CreateGameObject("OrinSave").AddComponent<OrinSave>();
  }
  ~SettingsRun() { engine::Prefs::Close(); }
  engine::Scene scene;
  OrinSave* save = nullptr;
};

std::unique_ptr<SettingsRun>& SettingsHolder() {
  static std::unique_ptr<SettingsRun> run;
  return run;
}

SettingsRun& Settings() {
  if (!SettingsHolder()) SettingsHolder() = std::make_unique<SettingsRun>();
  return *SettingsHolder();
}

// Bytes one settings write puts into the store: its key and its encrypted value.
std::size_t RecordSize() {
  Settings().save->WriteFloat(KEY_FLOAT::MOTION_SENSOR, 0.8f);
  return std::string("MOTION_SENSOR").size() + engine::Prefs::GetString("MOTION_SENSOR").size();
}

// The bare durable append: a file opened for appending, one write and one fsync per record.
class BareAppendFile {
 public:
  BareAppendFile() : record_(RecordSize(), 'x') {
    descriptor_ = ::open((DataFolder() / "bare-append.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  }
  ~BareAppendFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  bool Append() {
    return descriptor_ >= 0 &&
           ::write(descriptor_, record_.data(), record_.size()) == static_cast<ssize_t>(record_.size()) &&
           ::fsync(descriptor_) == 0;
  }
  std::size_t size() const { return record_.size(); }

 private:
  std::string record_;
  int descriptor_ = -1;
};

float NextValue(float value) { return value > 1.0f ? 0.0f : value + 0.01f; }

void BM_SettingsWrite(benchmark::State& state) {
  OrinSave& save = *Settings().save;
  float value = 0.0f;
  for (auto _ : state) {
    save.WriteFloat(KEY_FLOAT::MOTION_SENSOR, value);
    value = NextValue(value);
  }
}
BENCHMARK(BM_SettingsWrite)->UseRealTime()->MinTime(0.5)->Repetitions(8);

void BM_SettingsRead(benchmark::State& state) {
  OrinSave& save = *Settings().save;
  save.WriteFloat(KEY_FLOAT::MOTION_SENSOR, 0.35f);
  for (auto _ : state) benchmark::DoNotOptimize(save.ReadFloat(KEY_FLOAT::MOTION_SENSOR, 0.8f));
}
BENCHMARK(BM_SettingsRead)->UseRealTime()->Repetitions(8);

void BM_BareDurableAppend(benchmark::State& state) {
  BareAppendFile file;
  for (auto _ : state) {
    if (!file.Append()) {
      state.SkipWithError("write or fsync failed");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_BareDurableAppend)->UseRealTime()->MinTime(0.5)->Repetitions(8);

// The goal's figure: a settings write and a bare append taken in turns, so that both see the
// same state of the shared disk; "ratio" is the write time over the append time.
void BM_WriteAgainstAppend(benchmark::State& state) {
  OrinSave& save = *Settings().save;
  BareAppendFile file;
  using Clock = std::chrono::steady_clock;
  Clock::duration writing{};
  Clock::duration appending{};
  float value = 0.0f;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    save.WriteFloat(KEY_FLOAT::MOTION_SENSOR, value);
    Clock::time_point written = Clock::now();
    if (!file.Append()) {
      state.SkipWithError("write or fsync failed");
      break;
    }
    appending += Clock::now() - written;
    writing += written - start;
    value = NextValue(value);
  }
  double iterations = static_cast<double>(state.iterations());
  state.counters["write_us"] = std::chrono::duration<double, std::micro>(writing).count() / iterations;
  state.counters["append_us"] = std::chrono::duration<double, std::micro>(appending).count() / iterations;
  state.counters["ratio"] = static_cast<double>(writing.count()) / static_cast<double>(std::max<Clock::rep>(appending.count(), 1));
}
BENCHMARK(BM_WriteAgainstAppend)->UseRealTime()->MinTime(0.5)->Repetitions(8);

// Prints the ratio and the read time next to their goals once every benchmark has run, from
// the medians of the repetitions (the disk is shared, single runs are noisy).
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.aggregate_name != "median") continue;
      seconds_[run.run_name.function_name] = run.GetAdjustedRealTime() * 1e-9;
      if (auto ratio = run.counters.find("ratio"); ratio != run.counters.end()) pairedRatio_ = ratio->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto time = [this](const char* name) { return seconds_.count(name) ? seconds_[name] : 0.0; };
    double write = time("BM_SettingsWrite");
    double append = time("BM_BareDurableAppend");
    double read = time("BM_SettingsRead");
    if (write > 0 && append > 0) std::printf("separate runs: settings write / bare durable append = %.2f\n", write / append);
    if (pairedRatio_ > 0) {
      std::printf("settings write / bare durable append, taken in turns = %.2f (goal <= 1.5): %s\n", pairedRatio_,
                  pairedRatio_ <= 1.5 ? "met" : "NOT met");
    }
    if (read > 0) std::printf("settings read = %.2f us (goal < 20 us): %s\n", read * 1e6, read < 20e-6 ? "met" : "NOT met");
  }

 private:
  std::map<std::string, double> seconds_;
  double pairedRatio_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // Repetitions of the three run interleaved, so that a busy spell of the disk does not
  // fall on one of them only.
  std::vector<char*> arguments(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  SettingsHolder().reset();
  std::error_code ignored;
  fs::remove_all(DataFolder(), ignored);
  return 0;
}
