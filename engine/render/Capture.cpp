/*
 * Draws a scene into an offscreen multisampled target and hands the pixels back as a texture or
 * writes them as PNG. Requests travel in steps: TakeFrameRequest turns the raised flag into a path
 * on the pending list, and ServeRequests empties that list and writes one rendered picture to the
 * paths it held. The list, the flag and the cached target are process-wide statics with no
 * locking. RenderScene itself does not put the earlier framebuffer back, so later drawing must
 * bind its own.
 */
#include "engine/render/Capture.h"

#include <algorithm>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kSamples = 4;
constexpr int kLargestSide = 16384;

struct TargetHolder {
  std::unique_ptr<RenderTarget> target;
  std::uint64_t generation = 0;
};

// Keeps one target and reuses it while size and context generation match, so repeated captures of
// one size allocate once. The pointer stays owned by the holder and dies when another size is
// asked for.
RenderTarget* TargetOfSize(int width, int height) {
  static TargetHolder* holder = new TargetHolder();
  if (holder->generation != GraphicsContext::generation() && holder->target) {
    // Abandon comes before reset, because the destructor must not delete names that belonged to a
    // dead context.
    holder->target->Abandon();
    holder->target.reset();
  }
  holder->generation = GraphicsContext::generation();
  if (!holder->target || holder->target->width() != width || holder->target->height() != height) {
    holder->target = std::make_unique<RenderTarget>(width, height, kSamples);
  }
  return holder->target->ok() ? holder->target.get() : nullptr;
}

std::vector<std::filesystem::path>& Pending() {
  static std::vector<std::filesystem::path> pending;
  return pending;
}

}  // namespace

std::shared_ptr<Texture> Capture::RenderScene(Scene& scene, int width, int height) {
  // One non-positive side replaces both, so 800x0 becomes the full screen size.
  if (width <= 0 || height <= 0) {
    width = Screen::width();
    height = Screen::height();
  }
  // Checked after the substitution, so a screen without a size is caught here too.
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
    Console::Error("Capture size is out of range: " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  if (!GraphicsContext::EnsureAvailable()) return nullptr;
  RenderTarget* target = TargetOfSize(width, height);
  if (target == nullptr) {
    Console::Error("Capture framebuffer cannot be made");
    return nullptr;
  }
  target->Bind();
  Renderer* renderer = Renderer::Of(scene);
  Renderer fallback;
  (renderer != nullptr ? *renderer : fallback).DrawFrame(scene, width, height);
  return target->ReadPixels();
}

bool Capture::WritePng(Scene& scene, const std::filesystem::path& path, int width, int height) {
  auto picture = RenderScene(scene, width, height);
  if (!picture) return false;
  if (!picture->WritePng(path)) {
    Console::Error("Capture cannot write " + path.string());
    return false;
  }
  return true;
}

void Capture::Request(std::filesystem::path path) { Pending().push_back(std::move(path)); }

bool Capture::HasPendingRequest() { return !Pending().empty(); }

std::vector<std::filesystem::path> Capture::ServeRequests(Scene& scene) {
  std::vector<std::filesystem::path> requests;
  // Swapping empties the list before drawing, so a request is tried once, even when rendering or
  // writing fails.
  requests.swap(Pending());
  std::vector<std::filesystem::path> written;
  if (requests.empty()) return written;
  auto picture = RenderScene(scene);
  if (!picture) return written;
  for (const auto& path : requests) {
    if (picture->WritePng(path)) {
      written.push_back(path);
    } else {
      Console::Error("Capture cannot write " + path.string());
    }
  }
  return written;
}

Capture::FrameRequest& Capture::frameRequest() {
  static FrameRequest request;
  return request;
}

std::filesystem::path Capture::ResolveFrameRequest(const std::string& filePath) {
  const std::filesystem::path& data = Application::persistentDataPath();
  if (!filePath.empty()) return data / filePath;
  constexpr int kMostNumbered = 9999;
  std::filesystem::path folder = data / "Capture";
  std::filesystem::path candidate;
  for (int number = 1; number <= kMostNumbered; ++number) {
    std::string digits = std::to_string(number);
    // Pads to four digits: 7 gives "000" + "7", 1234 gets no zeros. The min keeps the unsigned
    // subtraction from wrapping.
    candidate = folder / ("capture-" + std::string(4 - std::min<std::size_t>(digits.size(), 4), '0') + digits + ".png");
    if (!std::filesystem::exists(candidate)) break;
  }
  return candidate;
}

void Capture::TakeFrameRequest() {
  FrameRequest& request = frameRequest();
  if (!request.isCapture) return;
  Request(ResolveFrameRequest(request.filePath));
  request = {};
}

}  // namespace engine
