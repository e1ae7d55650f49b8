#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/CameraBackend.h"

namespace engine {

// A camera that draws its own pictures, for runs without a real one: a softly lit room
// with the sensor noise of a real camera ("still"), and the same with a dark hand passing
// in front of the lens every 3 s ("wave"). PassHand sends one hand across any of them.
// The pictures follow device time (Advance), one new picture per frame.
class SyntheticCamera : public CameraBackend {
 public:
  enum class Pattern { Still, Wave };

  // How a hand passes, in seconds from its start: it covers the picture from one side in
  // kEnterSeconds, stays over the middle, and uncovers it in kEnterSeconds again.
  static constexpr float kPassSeconds = 0.5f;
  static constexpr float kEnterSeconds = 0.05f;
  static constexpr float kWavePeriod = 3.0f;
  // Brightness of the hand and the spread of the noise, in levels of 0 to 255.
  static constexpr int kHandLevel = 28;
  static constexpr int kNoiseSpread = 3;
  static constexpr int kFlickerLevel = 30;

  explicit SyntheticCamera(Pattern pattern);
  // "still" or "wave"; nullopt for another name.
  static std::optional<Pattern> PatternFromName(const std::string& name);

  std::vector<WebCamDevice> Devices() override;
  std::unique_ptr<CameraStream> Open(const std::string& deviceName, int width, int height) override;
  void Advance(float seconds) override;

  // Starts one hand passing now.
  void PassHand();
  // Whether a hand covers any of the picture now.
  bool HandInView() const;
  float now() const { return now_; }
  std::uint32_t pictureNumber() const { return pictureNumber_; }
  // The picture at the current device time, at the given size.
  void Draw(std::vector<Color32>& pixels, int width, int height) const;

 private:
  // The hand's cover of the picture at `time`: columns [left, right) as shares of the width.
  struct Cover {
    float left = 0.0f;
    float right = 0.0f;
  };
  Cover HandCover() const;
  static Cover CoverAt(float sinceStart);

  Pattern pattern_;
  std::string name_;
  float now_ = 0.0f;
  std::uint32_t pictureNumber_ = 0;
  std::vector<float> passStarts_;
};

}  // namespace engine
