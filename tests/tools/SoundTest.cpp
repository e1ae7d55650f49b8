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
#include "tests/tools/SoundAnalysis.h"
#include "tests/TestNames.h"

namespace {

using Clip = BakedAssets::Clip;

// A file that cannot be opened gives an empty clip rather than an exception, so callers find out
// from their own checks.
Clip Load(const std::string& name) { return BakedAssets::Wav("Sounds/" + name + ".wav"); }

class SoundTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundTest, IsAShortCleanClip) {
  const Clip clip = Load(GetParam());
  // An empty clip has zero channels and stops here, before front() and back() are called on
  // samples that do not exist.
  ASSERT_EQ(clip.channels, 1);
  ASSERT_EQ(clip.rate, 44100);
  ASSERT_EQ(clip.bits, 16);
  const double seconds = clip.samples.size() / 44100.0;
  EXPECT_GT(seconds, 0.05);
  EXPECT_LT(seconds, 1.0);
  int peak = 0;
  double sum = 0.0;
  // Widened to int before abs, because 32768, the size of the lowest sample, does not fit in 16
  // bits.
  for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s))), sum += s;
  EXPECT_GT(peak, 32767 / 5) << "too quiet";  // the soft clicks peak at about -9 dB
  EXPECT_LT(peak, 32000) << "clipped";
  // The mean in sample units: a wave centred on zero cancels out, a constant offset stays.
  EXPECT_LT(std::abs(sum / clip.samples.size()), 200.0) << "offset from zero";
  EXPECT_LT(std::abs(clip.samples.front()), 300);
  EXPECT_LT(std::abs(clip.samples.back()), 300);
}

// Effects 1 to 9 of the sound manager, by their names.
INSTANTIATE_TEST_SUITE_P(Effects, SoundTest,
                         ::testing::Values("DECIDE", "CANCEL", "PAGE_OPEN", "PAGE_CLOSE", "DICE_ROLLING", "DICE_ROLL",
                                           "RESULT_VIEW", "LOCK", "CLEAR"),
    [](const ::testing::TestParamInfo<const char*>& c) { return TestNameFromText(c.param); });

// What each effect sounds like, measured: hits counted from the envelope, how long the
// sound rings, and where its spectrum lies.
double Spread(const std::vector<double>& onsets) {
  // Standard deviation of the gaps divided by their mean, so the tempo does not matter. Hits at 0,
  // 0.1 and 0.4 s have gaps 0.1 and 0.3, mean 0.2, deviation 0.1, result 0.5. Even hits give 0,
  // and so do fewer than two, which leave no gap.
  std::vector<double> gaps;
  for (std::size_t i = 1; i < onsets.size(); ++i) gaps.push_back(onsets[i] - onsets[i - 1]);
  double mean = 0.0, var = 0.0;
  for (double g : gaps) mean += g / static_cast<double>(gaps.size());
  for (double g : gaps) var += (g - mean) * (g - mean) / static_cast<double>(gaps.size());
  return mean > 0.0 ? std::sqrt(var) / mean : 0.0;
}

// In Hz. The result sound must have its energy here and the button clicks must not, so a change
// affects both tests.
const std::vector<double> kChimeNotes = {1046.5, 1318.5, 1568.0, 2093.0};

struct Click {
  const char* name;
  // Compared exactly with Onsets(), which merges hits that follow too closely to be told apart.
  int clicks;  // hits heard
};

class ButtonClickTest : public ::testing::TestWithParam<Click> {};

// Soft: well under the dice; short; a knock, not a tone, a hiss or a boom.
TEST_P(ButtonClickTest, IsASoftShortClick) {
  // The analysis copies the samples, so the temporary clip may go at the end of the line.
  SoundAnalysis click(Load(GetParam().name).samples);
  SoundAnalysis roll(Load("DICE_ROLL").samples);
  EXPECT_LE(click.peak(), 0.4);
  // Half the roll's peak is about -6 dB and passes; 0.6 of it is about -4.4 dB and fails.
  EXPECT_LE(20.0 * std::log10(click.peak() / roll.peak()), -5.0) << "dB under the roll";
  EXPECT_LE(click.seconds(), 0.2);
  EXPECT_EQ(static_cast<int>(click.Onsets().size()), GetParam().clicks);
  EXPECT_LT(click.LoudShare(), 0.15) << "impulsive";
  // Two percent either side: about 21 Hz around the lowest note, 42 Hz around the highest.
  EXPECT_LT(click.ShareNear(kChimeNotes, 0.02), 0.2) << "not a chime";
  EXPECT_GT(click.Centroid(), 500.0);
  EXPECT_LT(click.Centroid(), 3000.0);
}

// The three dice and result sounds are left out, as they have tests of their own below.
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonClickTest,
                         ::testing::Values(Click{"DECIDE", 1}, Click{"CANCEL", 2}, Click{"PAGE_OPEN", 1},
                                           Click{"PAGE_CLOSE", 2}, Click{"LOCK", 2}, Click{"CLEAR", 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DiceSoundTest, TheHeldDiceRattleIsManyUnevenHardKnocks) {
  SoundAnalysis rattle(Load("DICE_ROLLING").samples);
  std::vector<double> hits = rattle.Onsets();
  // Must stop the test when it fails, since front() and back() need at least one hit.
  ASSERT_GE(hits.size(), 6u);
  EXPECT_GE(hits.back() - hits.front(), 0.2) << "spread over the 0.2 s it repeats at";
  EXPECT_GT(Spread(hits), 0.25) << "uneven, as dice in a hand";
  EXPECT_GT(rattle.Centroid(), 2500.0) << "hard plastic";
  EXPECT_LT(rattle.LoudShare(), 0.2) << "knocks, not a hiss";
}

TEST(DiceSoundTest, TheThrowIsABurstOfClacksComingQuickerAndSofter) {
  SoundAnalysis roll(Load("DICE_ROLL").samples);
  std::vector<double> hits = roll.Onsets();
  // Guards the indexing below, which needs at least two hits.
  ASSERT_GE(hits.size(), 6u);
  double firstGap = hits[1] - hits[0];
  double lastGap = hits[hits.size() - 1] - hits[hits.size() - 2];
  EXPECT_LT(lastGap, firstGap * 0.5) << "bounces come quicker";
  // A sound of steady loudness would have 0.5 of its energy in the first half, so 0.6 asks for a
  // real decay.
  EXPECT_GT(roll.EnergyShareBefore(roll.seconds() * 0.5), 0.6) << "and softer";
  EXPECT_LT(roll.LoudShare(), 0.1) << "short clacks";
}

TEST(DiceSoundTest, TheResultIsAShortRingingChime) {
  SoundAnalysis chime(Load("RESULT_VIEW").samples);
  EXPECT_GT(chime.ShareNear(kChimeNotes, 0.02), 0.9) << "its energy on its four notes";
  EXPECT_LE(chime.seconds(), 0.8);
  // The limit is 0.4 seconds from the start, not a fraction of the clip as in the throw's test.
  EXPECT_GT(chime.EnergyShareBefore(0.4), 0.9) << "dies away";
  EXPECT_GT(chime.LoudShare(), 0.2) << "rings, unlike the knocks";
}

}  // namespace
