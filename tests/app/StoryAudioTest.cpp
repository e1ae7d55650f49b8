// The story heard through SDL's disk driver, measured on the file the driver writes: the
// title theme loops without a gap, changing the music fades the old theme out over 0.15 s
// before the next starts, a voice plays with its line and an effect plays once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/DiskAudio.h"
#include "tests/app/ScriptRunFixture.h"

namespace {

using namespace DiskAudio;

// Root-mean-square level of `signal` over [from, to).
double Level(const std::vector<double>& signal, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to && i < signal.size(); ++i) sum += signal[i] * signal[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

std::vector<double> Head(const std::vector<double>& clip, double seconds) {
  return {clip.begin(), clip.begin() + static_cast<long>(std::min<double>(clip.size(), seconds * kRate))};
}

class StoryAudioTest : public ScriptRunFixture {
 protected:
  void TearDown() override {
    unsetenv("SDL_DISKAUDIOFILE");
    ScriptRunFixture::TearDown();
  }
};

TEST_F(StoryAudioTest, ThemesLoopAndFadeVoicesAndEffectsPlayWithTheirLines) {
  std::filesystem::path file = folder / "story.raw";
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  // The first page is read for longer than the title theme lasts (13.3 s); the chime comes
  // with the second, Hina's voice with the third, the story theme with the sixth.
  ASSERT_EQ(RunScript("tap TitleStart\nuntil message-waiting\nwait 15\ntap MessageWindow\nuntil message-waiting\nwait 1.5\n"
                      "tap MessageWindow\nuntil message-waiting\nwait 2.5\ntap MessageWindow\nuntil message-waiting\n"
                      "tap MessageWindow\nuntil message-waiting\ntap MessageWindow\nuntil message-waiting\nwait 1\n" +
                          DumpLine() + "quit\n",
                      {"--scene", "scenario", "--audio", "disk"}),
            0)
      << err.str();
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "SDL has no disk audio driver here: " << err.str();
  nlohmann::json sounds = ReadDump()["sounds"];
  std::vector<double> left = LeftChannel(file);
  std::vector<double> title = ClipSamples("Story/Sound/BGM/title_theme");
  std::vector<double> story = ClipSamples("Story/Sound/BGM/story_theme");
  std::vector<double> voice = ClipSamples("Story/Sound/VOICE/hina_01");
  std::vector<double> chime = ClipSamples("Story/Sound/SE/wind_chime");
  ASSERT_FALSE(title.empty() || story.empty() || voice.empty() || chime.empty());
  auto at = [](int frame) { return static_cast<std::size_t>(static_cast<double>(frame) * kFrame * kRate); };

  // The theme's start is found by its first half second; where the clip ends, it begins again.
  std::vector<double> titleHead = Head(title, 0.5);
  Match start = BestMatch(left, titleHead, 0, static_cast<std::size_t>(2.0 * kRate));
  ASSERT_GT(start.correlation, 0.95) << "the title theme opens the file";
  Match again = BestMatch(left, titleHead, start.at + title.size() - 200, start.at + title.size() + 200);
  EXPECT_GT(again.correlation, 0.9) << "the theme loops";
  EXPECT_LE(std::abs(static_cast<double>(again.at) - static_cast<double>(start.at + title.size())), 2.0)
      << "without a gap";

  // Every later sound is looked for where the device was when it was played (the dump's
  // outputFrame): frame numbers do not place a sound in the file on a loaded machine, whose
  // frames and driver keep the wall clock each as far as they can.
  auto where = [&](const std::string& name, int occurrence) { return StartOf(sounds, name, occurrence).from; };
  // Until the music changes the mix is the looping theme plus the line's sounds: with the
  // theme taken out, what is left is the effect and the voice.
  std::vector<double> rest = left;
  for (std::size_t i = start.at; i < where("story_theme", 0) - at(12) && i < rest.size(); ++i) {
    rest[i] -= title[(i - start.at) % title.size()];
  }
  std::size_t chimeAt = where("wind_chime", 0);
  ASSERT_GT(chimeAt, 0u);
  Match chimeMatch = BestMatch(rest, Head(chime, 0.4), chimeAt - at(3), chimeAt + at(12));
  EXPECT_GT(chimeMatch.correlation, 0.6) << "the effect is in the file where its line began";
  EXPECT_EQ(FrameOf(sounds, "wind_chime", 1), -1) << "and plays once";

  std::size_t voiceAt = where("hina_01", 0);
  ASSERT_GT(voiceAt, 0u);
  // Speech resampled by the mixer is told by its envelope (10 ms levels), not its waveform.
  const std::size_t window = static_cast<std::size_t>(0.01 * kRate);
  double best = 0.0;
  for (std::size_t from = voiceAt - at(3); from < voiceAt + at(3); from += window / 4) {
    std::vector<double> heard, spoken;
    for (std::size_t w = 0; (w + 1) * window < voice.size(); ++w) {
      heard.push_back(Level(rest, from + w * window, from + (w + 1) * window));
      spoken.push_back(Level(voice, w * window, (w + 1) * window));
    }
    double both = 0.0, ofHeard = 0.0, ofSpoken = 0.0;
    for (std::size_t w = 0; w < heard.size(); ++w) {
      both += heard[w] * spoken[w];
      ofHeard += heard[w] * heard[w];
      ofSpoken += spoken[w] * spoken[w];
    }
    best = std::max(best, both / std::sqrt(ofHeard * ofSpoken));
  }
  // The chime's tail still rings under the voice's start.
  EXPECT_GT(best, 0.5) << "the voice's rhythm is in the file where its line began";
  EXPECT_GT(Level(rest, voiceAt, voiceAt + voice.size()), 3.0 * Level(rest, voiceAt - at(30), voiceAt - at(6)))
      << "the voice plays with its line, as loud as it was spoken";

  // The story theme starts 0.15 s after the change, when the title theme has faded out. Two
  // seconds of it tell its start from the repeats of its arpeggio.
  std::size_t storyAt = where("story_theme", 0);
  ASSERT_GT(storyAt, 0u);
  Match storyStart = BestMatch(left, Head(story, 2.0), storyAt - at(18), storyAt + at(18));
  ASSERT_GT(storyStart.correlation, 0.9) << "the story theme starts in full";
  const std::size_t fade = static_cast<std::size_t>(0.15 * kRate), step = fade / 3;
  double before = Level(left, storyStart.at - 2 * fade, storyStart.at - fade);
  double first = Level(left, storyStart.at - 3 * step, storyStart.at - 2 * step);
  double middle = Level(left, storyStart.at - 2 * step, storyStart.at - step);
  double last = Level(left, storyStart.at - step, storyStart.at);
  EXPECT_GT(before, 500.0) << "the title theme plays until the change";
  // The volume falls frame by frame while the mixer works a buffer ahead, so the last
  // twentieth of a second still carries some of the louder frames before it: over eight
  // release runs it held 0.41 to 0.56 of the level before, falling step by step.
  EXPECT_GT(first, middle) << "then fades out over the 0.15 s before the next theme";
  EXPECT_GT(middle, last) << "then fades out over the 0.15 s before the next theme";
  EXPECT_LT(last, before * 0.6) << "then fades out over the 0.15 s before the next theme";
  EXPECT_GT(Level(left, storyStart.at, storyStart.at + step), last * 2.0) << "which starts after the fade";
}

}  // namespace
