// The capture path's pictures on recorded frames: a YUYV frame of a camera, as a driver
// delivers it, converted to packed RGB by libv4l's converter (the conversion libv4l2 runs
// for the capture), scaled to the sensor's 64 x 64 and sampled for brightness changes.
#include <gtest/gtest.h>

#include <libv4l-plugin.h>
#include <libv4lconvert.h>
#include <linux/videodev2.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "camera/DiceCameraTexture.h"
#include "engine/device/Rgb24Picture.h"
#include "engine/device/V4l2Camera.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A capture device that is not there: the converter asks it what it can do, and it
// answers like a webcam that sends YUYV at 160 x 120.
int RecordedDeviceIoctl(void*, int, unsigned long request, void* argument) {
  if (request == VIDIOC_QUERYCAP) {
    auto* capability = static_cast<v4l2_capability*>(argument);
    std::memset(capability, 0, sizeof *capability);
    std::strcpy(reinterpret_cast<char*>(capability->driver), "recorded");
    capability->capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    return 0;
  }
  if (request == VIDIOC_ENUM_FMT) {
    auto* format = static_cast<v4l2_fmtdesc*>(argument);
    if (format->index > 0) {
      errno = EINVAL;
      return -1;
    }
    format->pixelformat = V4L2_PIX_FMT_YUYV;
    return 0;
  }
  errno = EINVAL;
  return -1;
}

// A YUYV frame: the room (luma 150) with a dark hand (luma 30) over the columns
// [handLeft, handRight); chroma neutral. Two pixels share one U and one V.
std::vector<std::uint8_t> RecordedYuyv(int handLeft, int handRight) {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(kWidth * kHeight * 2));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::size_t at = static_cast<std::size_t>((y * kWidth + x) * 2);
      frame[at] = (x >= handLeft && x < handRight) ? 30 : 150;
      frame[at + 1] = 128;
    }
  }
  return frame;
}

class V4l2FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ops.init = [](int) -> void* { return nullptr; };
    ops.close = [](void*) {};
    ops.ioctl = RecordedDeviceIoctl;
    converter = v4lconvert_create_with_dev_ops(-1, nullptr, &ops);
    ASSERT_NE(converter, nullptr);
  }
  void TearDown() override { v4lconvert_destroy(converter); }

  // The frame as the sensor samples it: RGB from the converter, RGBA at 64 x 64.
  std::vector<engine::Color32> Picture(std::vector<std::uint8_t> yuyv) {
    v4l2_format source{};
    source.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    source.fmt.pix = {kWidth, kHeight, V4L2_PIX_FMT_YUYV, V4L2_FIELD_NONE, kWidth * 2, kWidth * kHeight * 2, 0, 0, 0, 0, 0, 0};
    v4l2_format target = source;
    target.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    target.fmt.pix.bytesperline = kWidth * 3;
    target.fmt.pix.sizeimage = kWidth * kHeight * 3;
    std::vector<std::uint8_t> rgb(target.fmt.pix.sizeimage);
    int written = v4lconvert_convert(converter, &source, &target, yuyv.data(), static_cast<int>(yuyv.size()), rgb.data(),
                                     static_cast<int>(rgb.size()));
    EXPECT_EQ(written, static_cast<int>(rgb.size())) << v4lconvert_get_error_message(converter);
    std::vector<engine::Color32> pixels;
    engine::Rgb24Picture::ToRgba(rgb.data(), kWidth, kHeight, kWidth * 3, 64, 64, pixels);
    return pixels;
  }

  static float ChangedShare(const std::vector<int>& before, const std::vector<int>& after) {
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) changed += std::abs(before[i] - after[i]) > 16;
    return static_cast<float>(changed) / static_cast<float>(before.size());
  }

  libv4l_dev_ops ops{};
  v4lconvert_data* converter = nullptr;
};

TEST_F(V4l2FrameTest, ConvertedFramesKeepTheirBrightnessAtTheSensorsSize) {
  std::vector<engine::Color32> room = Picture(RecordedYuyv(0, 0));
  ASSERT_EQ(room.size(), 64u * 64u);
  std::vector<int> brights = DiceCameraTexture::ToBrights(room);
  // Grey luma 150 with neutral chroma comes out as RGB 150.
  for (int bright : brights) EXPECT_NEAR(bright, 150, 2);
  EXPECT_EQ(room.front().a, 255);
}

TEST_F(V4l2FrameTest, AHandCoveringHalfThePictureChangesHalfOfItsPixels) {
  std::vector<int> room = DiceCameraTexture::ToBrights(Picture(RecordedYuyv(0, 0)));
  std::vector<int> again = DiceCameraTexture::ToBrights(Picture(RecordedYuyv(0, 0)));
  std::vector<int> hand = DiceCameraTexture::ToBrights(Picture(RecordedYuyv(0, kWidth / 2)));
  EXPECT_FLOAT_EQ(ChangedShare(room, again), 0.0f);
  EXPECT_FLOAT_EQ(ChangedShare(room, hand), 0.5f);
}

}  // namespace

TEST(Rgb24Picture, ShrinkingAveragesAndGrowingRepeats) {
  // 4 x 2 source, rows 12 bytes apart plus 4 of padding.
  const std::uint8_t rgb[] = {0, 0, 0, 100, 100, 100, 200, 0, 0, 0, 0, 200, 9, 9, 9, 9,
                              0, 0, 0, 100, 100, 100, 200, 0, 0, 0, 0, 200, 9, 9, 9, 9};
  std::vector<engine::Color32> half;
  engine::Rgb24Picture::ToRgba(rgb, 4, 2, 16, 2, 1, half);
  ASSERT_EQ(half.size(), 2u);
  EXPECT_EQ(half[0], (engine::Color32{50, 50, 50, 255}));
  EXPECT_EQ(half[1], (engine::Color32{100, 0, 100, 255}));
  std::vector<engine::Color32> grown;
  engine::Rgb24Picture::ToRgba(rgb, 4, 2, 16, 8, 4, grown);
  ASSERT_EQ(grown.size(), 32u);
  EXPECT_EQ(grown[0], grown[1]);
  EXPECT_EQ(grown[6], (engine::Color32{0, 0, 200, 255}));
}

TEST(V4l2Camera, ListsOnlyPathsThatAnswerAsCaptureDevices) {
  engine::V4l2Camera camera({"/nonexistent/video9", "/dev/null"});
  EXPECT_TRUE(camera.Devices().empty());
  EXPECT_EQ(camera.Open("/dev/null", 64, 64), nullptr);
}
