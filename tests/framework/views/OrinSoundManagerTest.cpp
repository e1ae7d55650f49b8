/*
 * Plays music, voice and effects through the sound manager in a headless scene that advances 0.05
 * s per frame, so each fade or clip length turns into a number of frames. The scene is made
 * current before a test first asks for the manager, because that request creates the manager and
 * its two streams there. Tests then start sounds through OrinSound or the manager, step the host
 * and read the streams' status, clip and volume.
 */
#include "framework/views/OrinSoundManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "framework/views/OrinSound.h"
#include "framework/views/OrinSoundStream.h"

namespace {

using STATUS = OrinSoundStream::STATUS;

// Builds a silent mono clip at 100 samples per second, so its length in seconds is frames / 100:
// 1000 frames last 10 s and 20 last 0.2 s.
std::shared_ptr<const engine::AudioClip> Clip(const char* name, int frames) {
  return std::make_shared<engine::AudioClip>(name, 100, 1, std::vector<std::int16_t>(static_cast<std::size_t>(frames)));
}

class OrinSoundManagerTest : public testing::Test {
 protected:
  void SetUp() override { scene.MakeCurrent(); }

  // The scene is declared before the host because the host is constructed from it, and members are
  // built in the order they are declared.
  engine::Scene scene;
  engine::HeadlessHost host{scene, 0.05f};
  std::shared_ptr<const engine::AudioClip> a = Clip("a", 1000), b = Clip("b", 1000), click = Clip("click", 20);
  OrinSoundManager& manager() { return OrinSoundManager::GetInstance(); }
  OrinSoundStream& music() { return *manager().Bgm(); }
};

TEST_F(OrinSoundManagerTest, ManagerIsMadeOnFirstUseWithItsTwoStreams) {
  // Instance() reports without creating, so null here shows that no earlier call has made a
  // manager in this scene.
  EXPECT_EQ(OrinSoundManager::Instance(), nullptr);
  OrinSoundManager& made = manager();
  EXPECT_EQ(scene.Find("SoundManager"), &made.gameObject());
  EXPECT_EQ(&manager(), &made);
  EXPECT_EQ(made.Bgm()->gameObject().name, "Bgm");
  EXPECT_EQ(made.Voice()->gameObject().name, "Voice");
  engine::GameObject& second = scene.CreateGameObject("Second");
  second.AddComponent<OrinSoundManager>();
  host.Step();
  EXPECT_EQ(scene.Find("Second"), nullptr) << "a second manager removes its object";
  EXPECT_EQ(OrinSoundManager::Instance(), &made);
}

TEST_F(OrinSoundManagerTest, MusicWithNothingPlayingStartsAfterTheFadeTime) {
  OrinSound::PlayBGM(a);
  EXPECT_EQ(music().Status(), STATUS::FADE_OUT);
  host.RunFrames(2);
  EXPECT_FALSE(music().IsPlaying(a));
  host.Step();
  EXPECT_TRUE(music().IsPlaying(a)) << "0.15 s later";
  EXPECT_EQ(music().Status(), STATUS::PLAY);
  EXPECT_TRUE(music().Source().loop);
}

TEST_F(OrinSoundManagerTest, ChangingMusicFadesTheOldOneOutThenStartsTheNewOneAtFullVolume) {
  manager().PlayBGM(a, 0.0f, 1.0f);
  host.RunFrames(4);
  OrinSound::PlayBGM(b);
  std::vector<float> volumes;
  // The fade lasts three frames of 0.05 s. The first frame still uses level 1, the second 1 - 0.05
  // / 0.15 = 2/3, and on the third the fade is over and b plays at 1.
  for (int i = 0; i < 3; ++i) {
    host.Step();
    volumes.push_back(music().Source().volume());
    if (i < 2) {
      EXPECT_TRUE(music().IsPlaying(a));
    }
  }
  EXPECT_FLOAT_EQ(volumes[0], 1.0f) << "each frame uses the previous frame's level";
  EXPECT_NEAR(volumes[1], 2.0f / 3.0f, 1e-5f);
  EXPECT_TRUE(music().IsPlaying(b));
  EXPECT_FLOAT_EQ(volumes[2], 1.0f);
  EXPECT_TRUE(music().Source().loop);
}

TEST_F(OrinSoundManagerTest, TheSameMusicGoesOnWithoutARestart) {
  manager().PlayBGM(a, 0.0f, 1.0f);
  host.RunFrames(10);
  const float position = music().Source().time();
  OrinSound::PlayBGM(a);
  EXPECT_EQ(music().Status(), STATUS::PLAY);
  EXPECT_FLOAT_EQ(music().Source().time(), position);
}

TEST_F(OrinSoundManagerTest, StoppingMusicAtOnceOrOverHalfASecond) {
  manager().PlayBGM(a, 0.0f, 1.0f);
  host.Step();
  OrinSound::StopBGM(0.0f);
  EXPECT_TRUE(music().IsStop());
  EXPECT_FALSE(music().Source().isPlaying());
  manager().PlayBGM(a, 0.0f, 1.0f);
  OrinSound::StopBGM(0.5f);
  // Half a second is ten frames: after nine, 0.45 s have passed and the music still sounds; the
  // tenth ends it.
  host.RunFrames(9);
  EXPECT_TRUE(music().Source().isPlaying()) << "still fading";
  host.Step();
  EXPECT_TRUE(music().IsStop());
  host.RunFrames(10);
  EXPECT_FALSE(music().Source().isPlaying()) << "nothing starts after";
}

TEST_F(OrinSoundManagerTest, VoicePlaysOnceAndItsMasterVolumeLeavesMusicAlone) {
  manager().PlayBGM(a, 0.0f, 1.0f);
  manager().PlayVoice(b, 0.0f, 1.0f);
  EXPECT_FALSE(manager().Voice()->Source().loop);
  manager().SetMasterVolumeVoice(0.25f);
  // No frame runs between setting a master volume and reading it, so the change must reach the
  // playing source at once.
  EXPECT_FLOAT_EQ(manager().Voice()->Source().volume(), 0.25f);
  EXPECT_FLOAT_EQ(music().Source().volume(), 1.0f);
  manager().SetMasterVolumeBgm(0.5f);
  EXPECT_FLOAT_EQ(music().Source().volume(), 0.5f);
}

TEST_F(OrinSoundManagerTest, AnEffectStartsOncePerFrameAndIsDroppedAfterItsClip) {
  OrinSound::PlaySE(click);
  OrinSound::PlaySE(click);
  EXPECT_EQ(manager().FindSeArray().size(), 1u);
  host.Step();
  OrinSound::PlaySE(click);
  EXPECT_EQ(manager().FindSeArray().size(), 2u);
  EXPECT_EQ(manager().FindSeArray()[0]->gameObject().name, "One shot audio");
  // Four frames cover a 0.2 s clip. The second effect began one frame after the first, and six
  // frames outlast both.
  host.RunFrames(6);
  EXPECT_TRUE(manager().FindSeArray().empty()) << "each object goes after its 0.2 s clip";
}

TEST_F(OrinSoundManagerTest, EffectMasterAtZeroStopsEffectsAndPlaysNoMore) {
  OrinSound::PlaySE(click);
  manager().SetMasterVolumeSe(0.0f);
  EXPECT_FALSE(manager().FindSeArray()[0]->isPlaying());
  // The frame between requests rules out the once-per-frame limit as the reason they are dropped.
  // The one source left is the first effect: stopped, but not yet past its 0.2 s.
  host.Step();
  OrinSound::PlaySE(click);
  host.Step();
  OrinSound::PlaySE(b);
  EXPECT_EQ(manager().FindSeArray().size(), 1u);
}

}  // namespace
