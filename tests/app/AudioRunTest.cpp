// A scripted roll heard through SDL's disk driver: the file the driver writes is measured,
// not the play record. Before the roll the output is digital silence; the rattle starts
// where the button is pressed and the throw's clatter is in the file where it was released,
// each within a buffer of where the device stood when the program played it.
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

  // Every sound is looked for where the device was when the program played it (the dump's
  // outputFrame), to within a buffer: frames and the driver both keep the wall clock only
  // as far as a loaded machine lets them, so frame numbers do not place a sound in the file.
  Span chimeSpan = StartOf(sounds, "RESULT_VIEW", 0);
  Match chimeAt = BestMatch(left, chimeClip, chimeSpan.from, chimeSpan.to);
  ASSERT_GT(chimeAt.correlation, 0.95) << "the table's first result chimes where it was played";

  // From the chime's end the output is digital silence until the roll's first sound, which
  // begins where the press played it.
  std::size_t chimeEnd = chimeAt.at + chimeClip.size();
  std::size_t onset = chimeEnd;
  while (onset < left.size() && left[onset] == 0.0) ++onset;
  ASSERT_LT(onset, left.size()) << "nothing after the first result";
  Span pressSpan = StartOf(sounds, "DICE_ROLLING", 0);
  EXPECT_GE(onset, pressSpan.from) << "the silence ends with the press";
  EXPECT_LT(onset, pressSpan.to) << "the silence ends with the press";
  EXPECT_GT(static_cast<double>(onset - chimeEnd) / kRate, 1.0) << "a second of silence at least";

  // The rattle starts at the press and repeats; the mix is their plain sum, so taking each
  // repeat out where it matches leaves the throw's clatter alone where the release came.
  std::vector<double> rest = left;
  for (int k = 0; FrameOf(sounds, "DICE_ROLLING", k) > 0; ++k) {
    Span span = StartOf(sounds, "DICE_ROLLING", k);
    Match repeat = BestMatch(rest, rattle, span.from, span.to);
    EXPECT_GT(repeat.correlation, 0.7) << "rattle " << k;
    for (std::size_t i = 0; i < rattle.size() && repeat.at + i < rest.size(); ++i) rest[repeat.at + i] -= rattle[i];
  }
  Span releaseSpan = StartOf(sounds, "DICE_ROLL", 1);
  Match thrown = BestMatch(rest, clatter, releaseSpan.from, releaseSpan.to);
  EXPECT_GT(thrown.correlation, 0.95) << "the throw's clatter is in the file where the release played it";
  RecordProperty("clatter_offset_ms", std::to_string(std::lround(
      (static_cast<double>(thrown.at) - static_cast<double>(releaseSpan.from)) * 1000.0 / kRate)));
  double before = 0.0, after = 0.0;
  for (std::size_t i = 0; i < clatter.size(); ++i) {
    before += std::abs(left[onset - 1 - i]);
    after += std::abs(left[thrown.at + i]);
  }
  EXPECT_EQ(before, 0.0);
  EXPECT_GT(after / static_cast<double>(clatter.size()), 500.0) << "the clatter is loud";
}

}  // namespace
