// The sound effects: one clip for every effect number 1 to 9, short 44.1 kHz 16-bit
// PCM, audible, not clipped, and starting and ending at rest (no click).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tools/BakedAssets.h"

namespace {

struct Clip {
  int channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

std::uint32_t Read(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(bytes.at(at + i)) << (8 * i);
  return value;
}

Clip Load(const std::string& name) {
  std::ifstream in(BakedAssets::Root() / ("Sounds/" + name + ".wav"), std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Clip clip;
  if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
      std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
    return clip;
  EXPECT_EQ(Read(bytes, 4, 4), bytes.size() - 8);
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
    const std::uint32_t size = Read(bytes, at + 4, 4);
    if (id == "fmt ") {
      EXPECT_EQ(Read(bytes, at + 8, 2), 1u) << "not PCM";
      clip.channels = static_cast<int>(Read(bytes, at + 10, 2));
      clip.rate = static_cast<int>(Read(bytes, at + 12, 4));
      clip.bits = static_cast<int>(Read(bytes, at + 22, 2));
    } else if (id == "data") {
      EXPECT_EQ(at + 8 + size, bytes.size());
      for (std::size_t i = 0; i + 1 < size; i += 2)
        clip.samples.push_back(static_cast<std::int16_t>(Read(bytes, at + 8 + i, 2)));
    }
    at += 8 + size;
  }
  return clip;
}

class SoundTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundTest, IsAShortCleanClip) {
  const Clip clip = Load(GetParam());
  ASSERT_EQ(clip.channels, 1);
  ASSERT_EQ(clip.rate, 44100);
  ASSERT_EQ(clip.bits, 16);
  const double seconds = clip.samples.size() / 44100.0;
  EXPECT_GT(seconds, 0.05);
  EXPECT_LT(seconds, 1.0);
  int peak = 0;
  double sum = 0.0;
  for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s))), sum += s;
  EXPECT_GT(peak, 32767 / 4) << "too quiet";
  EXPECT_LT(peak, 32000) << "clipped";
  EXPECT_LT(std::abs(sum / clip.samples.size()), 200.0) << "offset from zero";
  EXPECT_LT(std::abs(clip.samples.front()), 300);
  EXPECT_LT(std::abs(clip.samples.back()), 300);
}

// Effects 1 to 9 of the sound manager, by their names.
INSTANTIATE_TEST_SUITE_P(Effects, SoundTest,
                         ::testing::Values("DECIDE", "CANCEL", "PAGE_OPEN", "PAGE_CLOSE", "DICE_ROLLING", "DICE_ROLL",
                                           "RESULT_VIEW", "LOCK", "CLEAR"));

}  // namespace
