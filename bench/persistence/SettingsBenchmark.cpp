// One settings write (encrypt, store, durable save) and one read, against a bare durable
// append of the same number of bytes (write + fsync) in the same folder. Goals: a write costs
// at most 1.5 times the bare append; a read takes under 20 microseconds.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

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

void BM_SettingsWrite(benchmark::State& state) {
  OrinSave& save = *Settings().save;
  float value = 0.0f;
  for (auto _ : state) {
    save.WriteFloat(KEY_FLOAT::MOTION_SENSOR, value);
    value = value > 1.0f ? 0.0f : value + 0.01f;
  }
}
BENCHMARK(BM_SettingsWrite)->UseRealTime()->MinTime(2.0);

void BM_SettingsRead(benchmark::State& state) {
  OrinSave& save = *Settings().save;
  save.WriteFloat(KEY_FLOAT::MOTION_SENSOR, 0.35f);
  for (auto _ : state) benchmark::DoNotOptimize(save.ReadFloat(KEY_FLOAT::MOTION_SENSOR, 0.8f));
}
BENCHMARK(BM_SettingsRead)->UseRealTime();

void BM_BareDurableAppend(benchmark::State& state) {
  const std::string record(RecordSize(), 'x');
  fs::path file = DataFolder() / "bare-append.log";
  int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    state.SkipWithError("cannot open the append file");
    return;
  }
  for (auto _ : state) {
    if (::write(descriptor, record.data(), record.size()) != static_cast<ssize_t>(record.size()) || ::fsync(descriptor) != 0) {
      state.SkipWithError("write or fsync failed");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(record.size());
  ::close(descriptor);
}
BENCHMARK(BM_BareDurableAppend)->UseRealTime()->MinTime(2.0);

// Prints the ratio and the read time next to their goals once every benchmark has run.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!run.error_occurred) seconds_[run.benchmark_name()] = run.GetAdjustedRealTime() * 1e-9;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto time = [this](const char* name) { return seconds_.count(name) ? seconds_[name] : 0.0; };
    double write = time("BM_SettingsWrite");
    double append = time("BM_BareDurableAppend");
    double read = time("BM_SettingsRead");
    if (write > 0 && append > 0) {
      std::printf("settings write / bare durable append = %.2f (goal <= 1.5): %s\n", write / append,
                  write / append <= 1.5 ? "met" : "NOT met");
    }
    if (read > 0) std::printf("settings read = %.2f us (goal < 20 us): %s\n", read * 1e6, read < 20e-6 ? "met" : "NOT met");
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  SettingsHolder().reset();
  std::error_code ignored;
  fs::remove_all(DataFolder(), ignored);
  return 0;
}
