// Cost of the frame loop's dispatch: per-component Update calls and per-task resumes,
// with 10,000 of each. Reported per component and per task (items/s in the output).
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/host/FrameLoop.h"

namespace {

class Counter : public engine::Component {
 public:
  int updates = 0;

 protected:
  // The body is one increment, so the measured time is nearly all the cost of reaching each
  // component.
  void Update() override { ++updates; }
};

class Looper : public engine::Component {
 public:
  engine::Task CoForever() {
    // The task never finishes, so the number of live tasks stays the same for the whole run; each
    // resume adds one and suspends again.
    while (true) {
      ++resumes;
      co_await engine::NextFrame();
    }
  }
  int resumes = 0;
};

void BM_ComponentUpdateDispatch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Scene scene;
  for (int i = 0; i < count; ++i) scene.CreateGameObject("c").AddComponent<Counter>();
  // One full frame runs before the timed loop, which keeps any work done only on a first frame out
  // of the result.
  engine::FrameLoop::Step(scene, 1.0f / 60.0f);
  for (auto _ : state) scene.RunUpdate();
  state.SetItemsProcessed(state.iterations() * count);
  // kIsRate divides the total by the elapsed time and kInvert flips it to time per component, in
  // seconds: 10,000 updates in 50 microseconds give 5e-9, printed as 5n.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}

void BM_TaskResume(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Scene scene;
  for (int i = 0; i < count; ++i) {
    auto* looper = scene.CreateGameObject("t").AddComponent<Looper>();
    looper->StartTask(looper->CoForever());
  }
  // The clock is moved by hand instead of through FrameLoop::Step, so the loop times the task
  // resumes without the rest of a frame.
  engine::Time& time = scene.time();
  for (auto _ : state) {
    time.BeginFrame(1.0f / 60.0f);  // a new frame, so every task is due
    scene.RunTasks();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_task"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}

void BM_FullFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Scene scene;
  for (int i = 0; i < count; ++i) {
    auto& object = scene.CreateGameObject("o");
    object.AddComponent<Counter>();
    auto* looper = object.AddComponent<Looper>();
    looper->StartTask(looper->CoForever());
  }
  for (auto _ : state) engine::FrameLoop::Step(scene, 1.0f / 60.0f);
  // An item here is one object carrying both components: 10,000 items mean 20,000 components and
  // 10,000 tasks.
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_ComponentUpdateDispatch)->Arg(10000);
BENCHMARK(BM_TaskResume)->Arg(10000);
BENCHMARK(BM_FullFrame)->Arg(10000);
BENCHMARK_MAIN();
