// The sound output: silent without a device yet recording every play, the disk driver's
// file carrying exactly what was mixed, channels enough for any number of overlapping
// effects, and sources and music that keep their state with or without a device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/engine/host/FixedSteps.h"
#include "tests/engine/resources/SoundFixtures.h"

namespace {

using engine::AudioClip;
using engine::AudioOutput;

// Builds a mono clip in which every sample has the same level, so its length and loudness are easy
// to recognise in the output. The sample count is seconds times rate: 0.05 s at 44100 Hz is 2205
// samples.
std::shared_ptr<const AudioClip> Clip(std::string name, float seconds, std::int16_t level = 8000, int rate = 44100) {
  return std::make_shared<AudioClip>(std::move(name), rate, 1,
                                     std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), level));
}

// The output and its record of plays are static, so each test starts with the output closed and
// the record empty. Tests that need mixed sound open the disk driver themselves; the others run
// without a device.
class AudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioOutput::Close();
    AudioOutput::ClearPlays();
    scene = std::make_unique<engine::Scene>(1);
    scene->MakeCurrent();
  }
  void TearDown() override {
    // The scene goes first, so its sources and music streams are destroyed before the output they
    // play through is closed.
    scene.reset();
    AudioOutput::Close();
    if (!diskFile.empty()) std::filesystem::remove(diskFile);
  }

  // The disk driver, writing to a scratch file; false where SDL has no such driver.
  bool OpenDisk() {
    diskFile = std::filesystem::temp_directory_path() / ("dice-audio-" + std::to_string(::getpid()) + ".raw");
    // SDL reads this variable when the disk driver is opened, so it must be set before Open.
    setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
    return AudioOutput::Open("disk");
  }
  // Reads the raw file back as 16-bit samples, left and right interleaved. Halving the byte count
  // drops an odd last byte. Call it after Close, when nothing more is being written.
  std::vector<std::int16_t> DiskSamples() const {
    std::ifstream in(diskFile, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  std::unique_ptr<engine::Scene> scene;
  std::filesystem::path diskFile;
};

TEST_F(AudioOutputTest, WithoutADeviceEveryPlayIsStillRecordedWithItsFrameAndTime) {
  ASSERT_FALSE(AudioOutput::IsOpen());
  // About thirty frames, so the first play is stamped near 0.5 s; the check below allows one frame
  // either way.
  FixedSteps::Run(*scene, 0.5f);
  AudioOutput::PlayOneShot(Clip("click", 0.05f), 1.0f);
  FixedSteps::Step(*scene);
  AudioOutput::PlayOneShot(Clip("chime", 0.05f), 0.5f);
  // A null clip is ignored and leaves no entry, which is why three calls give two plays.
  AudioOutput::PlayOneShot(nullptr, 1.0f);
  ASSERT_EQ(AudioOutput::Plays().size(), 2u);
  EXPECT_EQ(AudioOutput::Plays()[0].clip, "click");
  EXPECT_EQ(AudioOutput::Plays()[1].clip, "chime");
  EXPECT_EQ(AudioOutput::Plays()[1].frame, AudioOutput::Plays()[0].frame + 1);
  EXPECT_NEAR(AudioOutput::Plays()[0].time, 0.5f, 1.0f / 60.0f);
  EXPECT_EQ(AudioOutput::DriverName(), "");
}

// A long run keeps the newest plays, not all of them.
TEST_F(AudioOutputTest, TheRecordKeepsTheLastThousandPlays) {
  // Of 1500 entries the oldest 500 are dropped, so the record starts at clip500 and ends at
  // clip1499.
  for (int i = 0; i < 1500; ++i) AudioOutput::Record("clip" + std::to_string(i));
  ASSERT_EQ(AudioOutput::Plays().size(), 1000u);
  EXPECT_EQ(AudioOutput::Plays().front().clip, "clip500");
  EXPECT_EQ(AudioOutput::Plays().back().clip, "clip1499");
}

TEST_F(AudioOutputTest, AnOutputThatCannotBeOpenedIsReportedOnceAndTheProgramGoesOnSilent) {
  std::vector<std::string> warnings;
  // The sink collects warnings only, so other console lines cannot disturb the count.
  engine::Console::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  EXPECT_FALSE(AudioOutput::Open("no-such-driver"));
  EXPECT_FALSE(AudioOutput::Open("no-such-driver"));
  // The sink holds a reference to the local `warnings`, so it is removed before an ASSERT can
  // leave the test early.
  engine::Console::SetSink({});
  EXPECT_FALSE(AudioOutput::IsOpen());
  ASSERT_EQ(warnings.size(), 1u) << "said once per run";
  EXPECT_NE(warnings[0].find("no-such-driver"), std::string::npos) << warnings[0];
  AudioOutput::PlayOneShot(Clip("click", 0.05f), 1.0f);
  EXPECT_EQ(AudioOutput::Plays().size(), 1u);
}

TEST_F(AudioOutputTest, TheDiskDriverFileCarriesTheClipInStereoAtFortyFourKilohertz) {
  if (!OpenDisk()) GTEST_SKIP() << "SDL has no disk audio driver here";
  EXPECT_EQ(AudioOutput::DriverName(), "disk");
  // A quarter-second block at 22.05 kHz: the output doubles its samples.
  AudioOutput::PlayOneShot(Clip("block", 0.25f, 10000, 22050), 0.5f);
  // The driver writes at playing speed on its own thread, so the test waits in real time: 600 ms
  // leaves ample room for a 250 ms clip. Stepping the scene would not help here.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  AudioOutput::Close();
  std::vector<std::int16_t> samples = DiskSamples();
  // The file also holds the silence written before and after the clip. The clip is taken to run
  // from the first to the last sample that is not zero, which works because its level is constant
  // and well above zero.
  std::size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  ASSERT_LT(first, samples.size()) << "the clip never reached the file";
  std::size_t last = first;
  for (std::size_t i = first; i < samples.size(); ++i) {
    if (samples[i] != 0) last = i;
  }
  // Samples of both channels are interleaved, so the span is divided by the channel count: a
  // quarter of a second is 11025 frames, or 22050 samples.
  double frames = static_cast<double>(last - first + 1) / AudioOutput::kChannels;
  EXPECT_NEAR(frames / AudioOutput::kFrequency, 0.25, 0.01) << "a quarter of a second";
  // The division binds before the `&`, which then clears the lowest bit. The index is therefore
  // even and falls on a left sample, with the right one of the same frame just after it.
  std::size_t middle = (first + last) / 2 & ~std::size_t{1};
  EXPECT_EQ(samples[middle], samples[middle + 1]) << "the mono clip is on both channels";
  // A level of 10000 at volume 0.5 gives 5000; the margin leaves room for rounding in the
  // conversion and the mixing.
  EXPECT_NEAR(samples[middle], 5000, 200) << "at half volume";
}

TEST_F(AudioOutputTest, OverlappingOneShotsGetAChannelEachAndSourcesKeepTheirs) {
  if (!OpenDisk()) GTEST_SKIP() << "SDL has no disk audio driver here";
  EXPECT_GE(AudioOutput::MixingChannels(), AudioOutput::kInitialMixingChannels);
  engine::GameObject& object = scene->CreateGameObject("Music");
  auto* source = object.AddComponent<engine::AudioSource>();
  source->clip = Clip("loop", 0.5f);
  source->loop = true;
  source->Play();
  // Each knock lasts two seconds and all are started in one go, so all 150 overlap. With the
  // looping source that makes 151 channels in use and 151 recorded plays.
  for (int i = 0; i < 150; ++i) AudioOutput::PlayOneShot(Clip("knock", 2.0f), 0.1f);
  EXPECT_GE(AudioOutput::MixingChannels(), 151) << "none queued, none cut off";
  // Twice the length of the 0.5 s clip, so a source that did not loop would have ended by now.
  FixedSteps::Run(*scene, 1.0f);
  EXPECT_TRUE(source->isPlaying()) << "a looping source plays on";
  EXPECT_EQ(AudioOutput::Plays().size(), 151u);
}

// With no device open, a source's position can only come from the frames the scene is stepped
// through. That makes pause, end and loop checkable without waiting in real time.
TEST_F(AudioOutputTest, ASourcePausesStopsLoopsAndEndsOnSceneTimeWithoutADevice) {
  engine::GameObject& object = scene->CreateGameObject("Voice");
  auto* source = object.AddComponent<engine::AudioSource>();
  source->clip = Clip("line", 0.5f);
  source->SetVolume(2.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f) << "clamped";
  source->Play();
  FixedSteps::Run(*scene, 0.2f);
  EXPECT_TRUE(source->isPlaying());
  source->Pause();
  float paused = source->time();
  // Longer than the whole clip, so a pause that let time run on would show up as a changed
  // position.
  FixedSteps::Run(*scene, 1.0f);
  EXPECT_TRUE(source->isPaused());
  EXPECT_FLOAT_EQ(source->time(), paused);
  source->UnPause();
  // About 0.2 s had played before the pause, so 0.3 s remain and the 0.5 s limit is enough. A
  // source that has ended reads time 0 again.
  EXPECT_TRUE(FixedSteps::RunUntil(*scene, [&] { return !source->isPlaying(); }, 0.5f)) << "ends with its clip";
  EXPECT_FLOAT_EQ(source->time(), 0.0f);

  source->loop = true;
  source->Play();
  // 1.2 s over a 0.5 s clip is two full rounds and 0.2 s into the third; the tolerance is three
  // frames.
  FixedSteps::Run(*scene, 1.2f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 0.05f) << "wrapped round twice";
  // Switching the object back on does not resume the source; it has to be played again.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_FALSE(source->isPlaying()) << "switching the object off stops it";
}

TEST_F(AudioOutputTest, MusicFadesOutOverItsTimeAndOneStreamPlaysAtATime) {
  // One second of music, longer than the fade below, so the stream stops because of the fade and
  // not because it ran out.
  std::vector<std::uint8_t> wav = sound_fixtures::Wav16(44100, 1, std::vector<std::int16_t>(44100, 3000));
  auto* first = scene->CreateGameObject("Bgm").AddComponent<engine::MusicStream>();
  auto* second = scene->CreateGameObject("Bgm2").AddComponent<engine::MusicStream>();
  first->SetMusic("theme", wav);
  second->SetMusic("battle", wav);
  first->Play(true, 0.5f);
  EXPECT_TRUE(first->isPlaying());
  second->Play(true);
  EXPECT_FALSE(first->isPlaying()) << "the device has one music line";
  second->Stop(0.5f);
  EXPECT_TRUE(second->isFadingOut());
  // 0.4 s into a 0.5 s fade the stream still counts as playing; the next 0.2 s carry it past the
  // end.
  FixedSteps::Run(*scene, 0.4f);
  EXPECT_TRUE(second->isPlaying());
  FixedSteps::Run(*scene, 0.2f);
  EXPECT_FALSE(second->isPlaying());
  second->Play(false);
  second->Pause();
  EXPECT_TRUE(second->isPaused());
  second->Resume();
  EXPECT_TRUE(second->isPlaying());
  // The plays are theme, battle and battle again. Pausing and resuming add no entry.
  ASSERT_EQ(AudioOutput::Plays().size(), 3u);
  EXPECT_EQ(AudioOutput::Plays()[0].clip, "theme");
}

}  // namespace
