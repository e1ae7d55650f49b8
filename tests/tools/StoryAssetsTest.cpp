// The sample story's baked pictures and sounds: every file its tables and scenarios name
// is there and reads, the themes loop without a seam and the voiced lines are speech.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/tools/BakedAssets.h"
#include "tests/tools/SoundAnalysis.h"

namespace {

struct PictureCase {
  const char* path;
  int width, height;
  bool clearGround;  // a portrait: its corners are transparent
};

TEST(StoryAssetsTest, EveryPictureReadsAtItsSize) {
  for (PictureCase c : {PictureCase{"Story/Texture/BG/veranda.png", 1280, 960, false},
                        PictureCase{"Story/Texture/BG/hill.png", 1280, 960, false},
                        PictureCase{"Story/Texture/Event/meteor.png", 1280, 960, false},
                        PictureCase{"Story/Texture/Character/hina_normal.png", 480, 720, true},
                        PictureCase{"Story/Texture/Character/hina_smile.png", 480, 720, true},
                        PictureCase{"Story/Texture/Character/hina_sad.png", 480, 720, true},
                        PictureCase{"Story/Texture/Character/aoi_normal.png", 480, 720, true},
                        PictureCase{"Story/Texture/Character/aoi_smile.png", 480, 720, true}}) {
    BakedAssets::Picture picture = BakedAssets::Png(c.path);
    EXPECT_EQ(picture.width, c.width) << c.path;
    EXPECT_EQ(picture.height, c.height) << c.path;
    EXPECT_EQ(picture.At(0, 0)[3], c.clearGround ? 0 : 255) << c.path;
    // Something is painted in the middle of every picture.
    EXPECT_EQ(picture.At(c.width / 2, c.height / 2)[3], 255) << c.path;
  }
}

TEST(StoryAssetsTest, TheFacesOfOneCharacterDiffer) {
  BakedAssets::Picture normal = BakedAssets::Png("Story/Texture/Character/hina_normal.png");
  for (const char* other : {"Story/Texture/Character/hina_smile.png", "Story/Texture/Character/hina_sad.png"}) {
    EXPECT_NE(BakedAssets::Png(other).rgba, normal.rgba) << other;
  }
  EXPECT_NE(BakedAssets::Png("Story/Texture/Character/aoi_smile.png").rgba,
            BakedAssets::Png("Story/Texture/Character/aoi_normal.png").rgba);
}

// The step from the last sample to the first is no larger than the loop's own steps.
TEST(StoryAssetsTest, TheThemesLoopWithoutASeam) {
  for (const char* path : {"Story/Sound/BGM/title_theme.wav", "Story/Sound/BGM/story_theme.wav"}) {
    BakedAssets::Clip clip = BakedAssets::Wav(path);
    ASSERT_GT(clip.samples.size(), 44100u * 8) << path;
    EXPECT_EQ(clip.rate, 44100) << path;
    int largestStep = 0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i) {
      largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
    }
    int seam = std::abs(clip.samples.front() - clip.samples.back());
    EXPECT_LE(seam, largestStep) << path;
    // Music all the way through: no silent stretch of half a second.
    SoundAnalysis sound(clip.samples);
    EXPECT_GT(sound.peak(), 0.3) << path;
    double quietest = 1.0;
    for (std::size_t at = 0; at + 22050 <= clip.samples.size(); at += 22050) {
      std::vector<std::int16_t> part(clip.samples.begin() + static_cast<long>(at),
                                     clip.samples.begin() + static_cast<long>(at + 22050));
      quietest = std::min(quietest, SoundAnalysis(part).peak());
    }
    EXPECT_GT(quietest, 0.02) << path;
  }
}

TEST(StoryAssetsTest, TheEffectsAreShortAndEndAtRest) {
  for (const char* path : {"Story/Sound/SE/wind_chime.wav", "Story/Sound/SE/shooting_star.wav"}) {
    BakedAssets::Clip clip = BakedAssets::Wav(path);
    SoundAnalysis sound(clip.samples);
    EXPECT_GT(sound.peak(), 0.5) << path;
    EXPECT_LT(sound.seconds(), 3.0) << path;
    EXPECT_LT(std::abs(clip.samples.back()), 100) << path;
  }
}

// Without the synthesiser the voices are half a second of silence; with it, speech.
TEST(StoryAssetsTest, TheVoicedLinesAreSpokenWhereTheSynthesiserIsInstalled) {
  bool synthesiser = std::system("command -v espeak-ng >/dev/null 2>&1") == 0;
  for (const char* path : {"Story/Sound/VOICE/hina_01.wav", "Story/Sound/VOICE/aoi_01.wav", "Story/Sound/VOICE/hina_02.wav",
                           "StoryTest/Sound/VOICE/hello.wav"}) {
    BakedAssets::Clip clip = BakedAssets::Wav(path);
    ASSERT_FALSE(clip.samples.empty()) << path;
    SoundAnalysis sound(clip.samples);
    if (!synthesiser) {
      EXPECT_EQ(sound.peak(), 0.0) << path;
      continue;
    }
    EXPECT_GT(sound.seconds(), 0.8) << path;
    EXPECT_GT(sound.peak(), 0.1) << path;
  }
}

}  // namespace
