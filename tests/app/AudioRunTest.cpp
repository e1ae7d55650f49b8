// A scripted roll heard through SDL's disk driver: the file the driver writes is measured,
// not the play record. Before the roll the output is digital silence; the rattle starts
// where the button is pressed and the throw's clatter is in the file where it was released.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/resources/Resources.h"
#include "tests/app/DiskAudio.h"
#include "tests/app/ScriptRunFixture.h"

namespace {

using namespace DiskAudio;

std::vector<double> ClipSamples(const char* name) { return DiskAudio::ClipSamples(std::string("Sounds/") + name); }

class AudioRunTest : public ScriptRunFixture {
 protected:
  void TearDown() override {
    unsetenv("SDL_DISKAUDIOFILE");
    ScriptRunFixture::TearDown();
  }
};

TEST_F(AudioRunTest, TheDiskFileIsSilentBeforeTheRollAndCarriesItsSoundsWhereTheyWerePlayed) {
  std::filesystem::path file = folder / "mix.raw";
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ASSERT_EQ(RunScript("until roll-ended\nwait 2\nhold RollButton 0.5\nuntil roll-ended\nwait 1\n" + DumpLine() + "quit\n",
                      {"--audio", "disk"}),
            0)
      << err.str();
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "SDL has no disk audio driver here: " << err.str();
  nlohmann::json sounds = ReadDump()["sounds"];
  int chime = FrameOf(sounds, "RESULT_VIEW", 0);
  int pressed = FrameOf(sounds, "DICE_ROLLING", 0);
  int released = FrameOf(sounds, "DICE_ROLL", 1);
  ASSERT_GT(chime, 0);
  ASSERT_GT(pressed, chime);
  ASSERT_GT(released, pressed);

  std::vector<double> left = LeftChannel(file);
  std::vector<double> chimeClip = ClipSamples("RESULT_VIEW");
  std::vector<double> rattle = ClipSamples("DICE_ROLLING");
  std::vector<double> clatter = ClipSamples("DICE_ROLL");
  ASSERT_FALSE(chimeClip.empty() || rattle.empty() || clatter.empty());
  ASSERT_GT(left.size(), static_cast<std::size_t>(5 * kRate));
  auto samplesOf = [](int frames) { return static_cast<std::size_t>(static_cast<float>(frames) * kFrame * kRate); };

  // The first result's chime follows the first quiet stretch (the dice of the set settling).
  std::size_t quietRun = 0, chimeOnset = 0;
  bool heard = false;  // the file may open with silence while the scene starts
  for (std::size_t i = 0; i < left.size() && !chimeOnset; ++i) {
    if (left[i] != 0.0 && heard && quietRun > static_cast<std::size_t>(0.3 * kRate)) chimeOnset = i;
    heard = heard || left[i] != 0.0;
    quietRun = left[i] == 0.0 ? quietRun + 1 : 0;
  }
  ASSERT_GT(chimeOnset, 0u);
  Match chimeAt = BestMatch(left, chimeClip, chimeOnset - std::min<std::size_t>(chimeOnset, 400), chimeOnset + 400);
  ASSERT_GT(chimeAt.correlation, 0.95) << "the file starts with the table's first result";

  // From the chime's end the output is digital silence until the roll's first sound, which
  // comes where the press came (the driver's clock drifts a little from the frames' over
  // seconds, so what follows is measured from that first sound).
  std::size_t margin = samplesOf(2);
  std::size_t chimeEnd = chimeAt.at + chimeClip.size();
  std::size_t onset = chimeEnd;
  while (onset < left.size() && left[onset] == 0.0) ++onset;
  ASSERT_LT(onset, left.size()) << "nothing after the first result";
  std::size_t pressAt = chimeAt.at + samplesOf(pressed - chime);
  EXPECT_LT(std::abs(static_cast<double>(onset) - static_cast<double>(pressAt)) / kRate, 0.1)
      << "the silence ends with the press";
  EXPECT_GT(static_cast<double>(onset - chimeEnd) / kRate, 1.0) << "a second of silence at least";

  // The rattle starts at the press and repeats; the mix is their plain sum, so taking each
  // repeat out where it matches leaves the throw's clatter alone where the release came.
  // Frames run paced to the wall clock but a loaded machine can hold one back: each sound is
  // looked for within a quarter of its distance from the press, and two frames.
  auto near = [&](int frame) {
    std::size_t expected = onset + samplesOf(frame - pressed);
    std::size_t slack = margin + (expected - onset) / 4;
    return std::pair{expected - std::min(expected, slack), expected + slack};
  };
  std::vector<double> rest = left;
  for (int k = 0; FrameOf(sounds, "DICE_ROLLING", k) > 0; ++k) {
    auto [from, to] = near(FrameOf(sounds, "DICE_ROLLING", k));
    Match repeat = BestMatch(rest, rattle, from, to);
    EXPECT_GT(repeat.correlation, 0.7) << "rattle " << k;
    for (std::size_t i = 0; i < rattle.size() && repeat.at + i < rest.size(); ++i) rest[repeat.at + i] -= rattle[i];
  }
  auto [from, to] = near(released);
  Match thrown = BestMatch(rest, clatter, from, to);
  EXPECT_GT(thrown.correlation, 0.95) << "the throw's clatter is in the file";
  RecordProperty("clatter_offset_ms", std::to_string(std::lround(
      (static_cast<double>(thrown.at) - static_cast<double>(onset + samplesOf(released - pressed))) * 1000.0 / kRate)));
  double before = 0.0, after = 0.0;
  for (std::size_t i = 0; i < clatter.size(); ++i) {
    before += std::abs(left[onset - 1 - i]);
    after += std::abs(left[thrown.at + i]);
  }
  EXPECT_EQ(before, 0.0);
  EXPECT_GT(after / static_cast<double>(clatter.size()), 500.0) << "the clatter is loud";
}

}  // namespace
