/*
 * Generates camera pictures from a clock and a picture counter, both moved on by Advance. Open
 * hands out a stream that calls back into Draw whenever the counter has changed since its last
 * delivery. Draw asks HandCover which columns the hand hides, then shades each pixel as hand or
 * room and adds repeatable noise. Streams refer to the camera that opened them, so it must outlive
 * them.
 */
#include "engine/device/SyntheticCamera.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

class SyntheticStream : public CameraStream {
 public:
  SyntheticStream(const SyntheticCamera& camera, int width, int height)
      : camera_(camera), width_(width), height_(height) {}

  bool Start() override {
    // Forgets the last delivery, so the first read after a start yields a picture even if the
    // counter has not moved.
    delivered_.reset();
    return true;
  }
  void Stop() override {}
  bool ReadFrame(std::vector<Color32>& pixels, int& width, int& height) override {
    if (delivered_ && *delivered_ == camera_.pictureNumber()) return false;
    camera_.Draw(pixels, width_, height_);
    width = width_;
    height = height_;
    delivered_ = camera_.pictureNumber();
    return true;
  }

 private:
  const SyntheticCamera& camera_;
  int width_;
  int height_;
  std::optional<std::uint32_t> delivered_;
};

// A small hash turning (picture, pixel) into noise, so every run sees the same pictures.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

std::uint8_t Level(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// The room: a ceiling light fading down to a darker floor, a bright window on the left.
int RoomLevel(float u, float v) {
  // Runs from 190 at the top to 100 at the bottom. At u = 0.2, v = 0.25 the point lies in the
  // window: 190 - 22.5 + 40 = 207.5, cut to 207.
  float light = 190.0f - 90.0f * v;
  if (u > 0.1f && u < 0.35f && v > 0.15f && v < 0.5f) light += 40.0f;
  return static_cast<int>(light);
}

}  // namespace

SyntheticCamera::SyntheticCamera(Pattern pattern)
    : pattern_(pattern), name_(pattern == Pattern::Wave ? "Synthetic camera (wave)" : "Synthetic camera (still)") {}

std::optional<SyntheticCamera::Pattern> SyntheticCamera::PatternFromName(const std::string& name) {
  if (name == "still") return Pattern::Still;
  if (name == "wave") return Pattern::Wave;
  return std::nullopt;
}

std::vector<WebCamDevice> SyntheticCamera::Devices() { return {{name_, false}}; }

std::unique_ptr<CameraStream> SyntheticCamera::Open(const std::string& deviceName, int width, int height) {
  if (deviceName != name_ || width <= 0 || height <= 0) return nullptr;
  return std::make_unique<SyntheticStream>(*this, width, height);
}

void SyntheticCamera::Advance(float seconds) {
  now_ += seconds;
  ++pictureNumber_;
  // Drops passes that are over, so the list does not grow with every PassHand.
  std::erase_if(passStarts_, [&](float start) { return now_ - start > kPassSeconds; });
}

void SyntheticCamera::PassHand() { passStarts_.push_back(now_); }

SyntheticCamera::Cover SyntheticCamera::CoverAt(float sinceStart) {
  if (sinceStart < 0.0f || sinceStart >= kPassSeconds) return {};
  // The right edge crosses first and the left edge follows at the end. At 0.025 s the cover is [0,
  // 0.5), at 0.25 s [0, 1), and at 0.475 s [0.5, 1).
  float entering = std::min(1.0f, sinceStart / kEnterSeconds);
  float leaving = std::clamp((sinceStart - (kPassSeconds - kEnterSeconds)) / kEnterSeconds, 0.0f, 1.0f);
  return {leaving, entering};
}

SyntheticCamera::Cover SyntheticCamera::HandCover() const {
  Cover cover;
  // Merges covers into the one span that encloses them, filling any gap between two hands: [0.8,
  // 1) and [0, 0.2) become [0, 1). Empty covers are skipped because their left edge of 0 would
  // stretch the result.
  auto widen = [&](Cover more) {
    if (more.right <= more.left) return;
    if (cover.right <= cover.left) {
      cover = more;
      return;
    }
    cover.left = std::min(cover.left, more.left);
    cover.right = std::max(cover.right, more.right);
  };
  for (float start : passStarts_) widen(CoverAt(now_ - start));
  // The first wave starts at 3 s, not at 0; after that the remainder is the time since the latest
  // one began.
  if (pattern_ == Pattern::Wave && now_ >= kWavePeriod) {
    widen(CoverAt(std::fmod(now_, kWavePeriod)));
  }
  return cover;
}

bool SyntheticCamera::HandInView() const {
  Cover cover = HandCover();
  return cover.right > cover.left;
}

void SyntheticCamera::Draw(std::vector<Color32>& pixels, int width, int height) const {
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  Cover hand = HandCover();
  // The hand is held over the middle of the lens: it leaves a strip of room above and below.
  const int handTop = height / 16;
  const int handBottom = height - height / 16;
  for (int y = 0; y < height; ++y) {
    float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    for (int x = 0; x < width; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      bool covered = u >= hand.left && u < hand.right && y >= handTop && y < handBottom;
      int base = covered ? kHandLevel : RoomLevel(u, v);
      // Depends only on the picture number and the pixel's index, so drawing the same picture
      // again at the same size gives identical noise.
      std::uint32_t noise = Mix(pictureNumber_, static_cast<std::uint32_t>(y * width + x));
      // Three uniform draws summed: a bell-shaped spread of about ±kNoiseSpread levels.
      int n = static_cast<int>(noise % 3) + static_cast<int>((noise >> 8) % 3) + static_cast<int>((noise >> 16) % 3) - 3;
      int spread = n * kNoiseSpread / 3;
      // About one pixel in 256 flickers hard, as a real sensor's do in dim light.
      if ((noise >> 24) == 0) spread += kFlickerLevel;
      Color32& pixel = pixels[static_cast<std::size_t>(y * width + x)];
      // The falling offsets give a warm tint, and Level clamps each channel. A hand pixel with a
      // spread of -3 becomes 25, 19, 11.
      pixel.r = Level(base + spread);
      pixel.g = Level(base + spread - 6);
      pixel.b = Level(base + spread - 14);
      pixel.a = 255;
    }
  }
}

}  // namespace engine
