// What the camera trigger costs the table every frame: the sensor reads the newest 64 x 64
// picture from the live texture, turns it into brightness values, compares them with the
// reference and moves the reference on (CheckReady, GetLastDiffPer, LastCheck), with a
// hand passing, so the pictures differ. The goal is under 20 microseconds per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "camera/DiceCameraTexture.h"
#include "camera/WrapperCameraPermission.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Devices.h"
#include "engine/device/Permission.h"
#include "engine/device/SyntheticCamera.h"
#include "engine/device/WebCam.h"
#include "engine/host/FrameLoop.h"

namespace {

// Hands out pictures drawn beforehand, in turn, so that only the sensor's work is timed.
class PreparedCamera : public engine::CameraBackend {
 public:
  explicit PreparedCamera(std::vector<std::vector<engine::Color32>> pictures) : pictures_(std::move(pictures)) {}

  std::vector<engine::WebCamDevice> Devices() override { return {{"Prepared", false}}; }
  std::unique_ptr<engine::CameraStream> Open(const std::string&, int, int) override { return std::make_unique<Stream>(*this); }

 private:
  class Stream : public engine::CameraStream {
   public:
    explicit Stream(PreparedCamera& camera) : camera_(camera) {}
    bool Start() override { return true; }
    void Stop() override {}
    bool ReadFrame(std::vector<engine::Color32>& pixels, int& width, int& height) override {
      pixels = camera_.pictures_[next_++ % camera_.pictures_.size()];
      width = 64;
      height = 64;
      return true;
    }

   private:
    PreparedCamera& camera_;
    std::size_t next_ = 0;
  };

  std::vector<std::vector<engine::Color32>> pictures_;
};

// The frames of one hand passing the synthetic camera, at 60 frames a second.
std::vector<std::vector<engine::Color32>> HandPassing() {
  engine::SyntheticCamera camera(engine::SyntheticCamera::Pattern::Still);
  camera.PassHand();
  std::vector<std::vector<engine::Color32>> frames;
  for (int frame = 0; frame < 36; ++frame) {
    camera.Advance(1.0f / 60.0f);
    frames.emplace_back();
    camera.Draw(frames.back(), 64, 64);
  }
  return frames;
}

void BM_CameraSampleAndCompare(benchmark::State& state) {
  engine::Devices::Reset();
  engine::Permission::Preset(engine::Permission::Camera, engine::Permission::Status::Granted);
  engine::WebCam::SetBackend(std::make_unique<PreparedCamera>(HandPassing()));
  engine::Scene scene(1);
  engine::GameObject& object = scene.CreateGameObject("CameraSensor");
  auto* wrapper = object.AddComponent<WrapperCameraPermission>();
  auto* camera = object.AddComponent<DiceCameraTexture>();
  camera->permissionWrapper = wrapper;
  engine::FrameLoop::Step(scene, 1.0f / 60.0f);
  camera->SetEnableCamera(true);
  float changed = 0.0f;
  for (auto _ : state) {
    if (camera->CheckReady()) changed += camera->GetLastDiffPer();
    camera->LastCheck();
  }
  benchmark::DoNotOptimize(changed);
  state.SetItemsProcessed(state.iterations() * 64 * 64);
  engine::Devices::Reset();
}
BENCHMARK(BM_CameraSampleAndCompare);

}  // namespace

BENCHMARK_MAIN();
