// Rendering cost: one frame of a full table of dice offscreen at the phone's size, and the
// time from a cold start to the first finished picture (headless and in a window).
//
//   bench_render                       the benchmarks
//   bench_render --first-frame MODE    (internal) start, draw one frame, exit; MODE is
//                                      headless or window
//   bench_render --picture FILE.png    write the benchmark's table as a picture to look at

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

extern char** environ;

namespace {

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

std::shared_ptr<Mesh> DieMesh() {
  if (auto baked = Mesh::Load("Models/d6")) return baked;
  return Mesh::Cube(1.2f);
}

std::shared_ptr<Material> Look(const char* path, const char* shader, Color color) {
  if (auto baked = Material::Load(path)) return baked;
  return std::make_shared<Material>(shader, color);
}

// The table: camera above, key light with shadows, a felt floor and `count` dice, a
// quarter of them clear with markings.
void BuildTable(Scene& scene, int count) {
  Renderer::Install(scene);
  GameObject& cameraObject = scene.CreateGameObject("Camera");
  cameraObject.transform().SetPosition({0, 16, 7});
  cameraObject.transform().LookAt({0, 0, 0});
  cameraObject.AddComponent<Camera>()->fieldOfView = 45;
  GameObject& lightObject = scene.CreateGameObject("Light");
  lightObject.transform().SetRotation(Quaternion::LookRotation({0.3f, -1.0f, 0.4f}));
  lightObject.AddComponent<Light>();
  auto* floor = scene.CreateGameObject("Floor").AddComponent<MeshRenderer>();
  floor->mesh = Mesh::Cube(1.0f);
  floor->transform().localScale = {30, 1, 30};
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->castShadows = false;
  floor->materials.push_back(std::make_shared<Material>("opaque", Color(0.1f, 0.35f, 0.2f)));
  floor->materials.back()->smoothness = 0.1f;  // felt
  auto mesh = DieMesh();
  auto opaque = Look("Materials/d6/d6-red", "opaque", Color(0.8f, 0.1f, 0.1f));
  auto clear = Look("Materials/dia/dia-blue", "transparent", Color(0.2f, 0.4f, 1.0f, 0.4f));
  auto markings = Look("Materials/font/d6-number-white", "markings", Color::white());
  for (int i = 0; i < count; ++i) {
    auto* die = scene.CreateGameObject("Die").AddComponent<MeshRenderer>();
    die->mesh = mesh;
    die->transform().SetPosition({-4.5f + static_cast<float>(i % 10), 0.6f, -4.5f + static_cast<float>(i / 10)});
    die->transform().SetRotation(Quaternion::Euler(static_cast<float>(i * 37 % 360), static_cast<float>(i * 53 % 360), 0));
    die->transform().localScale = {0.45f, 0.45f, 0.45f};
    if (i % 4 == 3) {
      die->materials = {clear, markings};
    } else {
      die->materials = {opaque};
    }
  }
}

void BM_FrameWith100DiceOffscreen(benchmark::State& state) {
  Screen::SetSize(kWidth, kHeight);
  if (!OffscreenContext::MakeCurrent()) {
    state.SkipWithError(("no offscreen GL: " + OffscreenContext::lastError()).c_str());
    return;
  }
  Scene scene;
  BuildTable(scene, 100);
  RenderTarget target(kWidth, kHeight, static_cast<int>(state.range(0)));
  Renderer& renderer = *Renderer::Of(scene);
  for (auto _ : state) {
    target.Bind();
    renderer.DrawFrame(scene, kWidth, kHeight);
    glFinish();  // the software rasteriser's work is CPU time too
  }
  state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
  state.counters["triangles"] = renderer.lastFrame().triangles;
}
// Process CPU time: the software rasteriser draws on threads of its own.
BENCHMARK(BM_FrameWith100DiceOffscreen)->Arg(0)->Arg(4)->ArgName("msaa")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Wall time of a fresh process that draws one frame and exits.
void BM_StartToFirstFrame(benchmark::State& state, const char* mode) {
  std::string self = "/proc/self/exe";
  for (auto _ : state) {
    std::vector<char*> argv = {self.data(), const_cast<char*>("--first-frame"), const_cast<char*>(mode), nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the probe");
      return;
    }
    int status = 0;
    waitpid(child, &status, 0);
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError(std::strcmp(mode, "window") == 0 ? "no display for a window" : "the probe failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK_CAPTURE(BM_StartToFirstFrame, headless, "headless")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, window, "window")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int FirstFrame(const std::string& mode) {
  Screen::SetSize(kWidth, kHeight);
  Scene scene;
  if (mode == "window") {
    WindowHost::Options options;
    options.vsync = false;
    WindowHost host(scene, options, 1.0f / 60.0f);
    if (!host.Open()) return 2;
    BuildTable(scene, 10);
    host.Step();
    glFinish();
    return 0;
  }
  BuildTable(scene, 10);
  FrameLoop::Step(scene, 1.0f / 60.0f);
  return Capture::RenderScene(scene) ? 0 : 1;
}

}  // namespace

int WritePicture(const char* path) {
  Screen::SetSize(kWidth, kHeight);
  Scene scene;
  BuildTable(scene, 100);
  return Capture::WritePng(scene, path) ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--first-frame") == 0) return FirstFrame(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--picture") == 0) return WritePicture(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
