/*
 * Checks the linear fade value on its own, then the background and character managers that use it
 * to fade an old picture out over a new one. Setting a picture moves the former one to `Last`, and
 * stepping the host advances the fade until `Last` is dropped. With frames of 0.1 s and a fade of
 * 0.2 s, one step is the middle of a fade and two steps are its end.
 */
#include "framework/views/OrinFadeTexture.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/resources/Image.h"
#include "framework/views/OrinBgManager.h"
#include "framework/views/OrinCharacterManager.h"

namespace {

// One row at four bytes a pixel, so width 3 needs 12 bytes. The tests compare which picture object
// is held, not its content.
OrinFadeTexture::Picture Picture(int width) {
  return std::make_shared<engine::Image>(width, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 4));
}

TEST(OrinFadeValueTest, MovesLinearlyAndStopsAtItsEnd) {
  OrinFadeValue fresh;
  EXPECT_TRUE(fresh.IsEnd());
  OrinFadeValue instant;
  // The arguments are duration, start value and end value. With a duration of 0 the fade has ended
  // at once.
  instant.Init(0.0f, 0.7f, 0.0f);
  EXPECT_TRUE(instant.IsEnd());
  instant.IncTime(0.1f);
  EXPECT_FLOAT_EQ(instant.GetValue(), 0.7f) << "time 0 keeps the start value";
  OrinFadeValue fade;
  // After 0.1 of 0.2 s the value is halfway from 1 to 0, which is 0.5. The next 0.5 s goes far
  // past the end, and the value has to stop at 0 and not run below it.
  fade.Init(0.2f, 1.0f, 0.0f);
  fade.IncTime(0.1f);
  EXPECT_FLOAT_EQ(fade.GetValue(), 0.5f);
  EXPECT_FALSE(fade.IsEnd());
  fade.IncTime(0.5f);
  EXPECT_FLOAT_EQ(fade.GetValue(), 0.0f);
  EXPECT_TRUE(fade.IsEnd());
}

class OrinBgManagerTest : public testing::Test {
 protected:
  engine::Scene scene;
  engine::HeadlessHost host{scene, 0.1f};
  OrinBgManager& bg = *scene.CreateGameObject("Bg").AddComponent<OrinBgManager>();
  OrinFadeTexture::Picture a = Picture(1), b = Picture(2), c = Picture(3);
};

TEST_F(OrinBgManagerTest, OldPictureFadesOverTheNewOneForATwoTenthsSecond) {
  bg.setBG(a);
  // Three frames make 0.3 s, longer than a fade, so nothing from the first picture is still under
  // way when the second is set.
  host.RunFrames(3);
  bg.setBG(b);
  EXPECT_EQ(bg.Texture().Current(), b);
  EXPECT_EQ(bg.Texture().Last(), a);
  host.Step();
  EXPECT_FLOAT_EQ(bg.Texture().FadeOutValue().GetValue(), 0.5f) << "0.1 s after the change";
  host.Step();
  EXPECT_EQ(bg.Texture().Last(), nullptr) << "gone after 0.2 s";
  EXPECT_EQ(bg.Texture().Current(), b);
}

TEST_F(OrinBgManagerTest, TheSamePictureTwiceStartsNoFade) {
  bg.setBG(a);
  host.RunFrames(3);
  bg.setBG(a);
  EXPECT_EQ(bg.Texture().Last(), nullptr);
}

TEST_F(OrinBgManagerTest, TwoChangesWithinTheFadeDropTheFirstPicture) {
  bg.setBG(a);
  host.RunFrames(3);
  bg.setBG(b);
  host.Step();
  // Comes halfway through the fade from a to b. Only one old picture is held, so b takes the place
  // of a and the value starts again at 1 instead of going on from 0.5.
  bg.setBG(c);
  EXPECT_EQ(bg.Texture().Last(), b) << "a is dropped at the second change";
  EXPECT_FLOAT_EQ(bg.Texture().FadeOutValue().GetValue(), 1.0f);
  host.Step();
  EXPECT_FLOAT_EQ(bg.Texture().FadeOutValue().GetValue(), 0.5f) << "b fades over c from the start";
}

TEST_F(OrinBgManagerTest, CharacterPortraitFadesOutToNothing) {
  OrinCharacterManager& characters = *scene.CreateGameObject("Characters").AddComponent<OrinCharacterManager>();
  characters.FadeOut();  // no current character: nothing happens
  characters.SetCharacter("Ann", "school", "", "smile");
  // Empty arguments leave the earlier values alone: type and face stay "school" and "smile", and
  // only the cloth becomes "summer".
  characters.SetCharacter("Ann", "", "summer", "");
  // This reference is used until the end of the test, after Ben has been added, so adding a
  // character must not move the existing ones.
  OrinCharacterData& ann = *characters.GetCurrent();
  EXPECT_EQ(ann.CurrentType() + ann.CurrentCloth() + ann.CurrentFace(), "schoolsummersmile");
  ann.UpdateTexture(a);
  host.RunFrames(3);
  // Looking up an unknown name adds it and makes it current. Ann has to be looked up again, or the
  // fade below would apply to Ben.
  characters.FindCharacterData("Ben");
  EXPECT_EQ(characters.GetCurrent()->Name(), "Ben");
  characters.FindCharacterData("Ann");
  characters.FadeOut();
  EXPECT_EQ(ann.Texture().Current(), nullptr);
  EXPECT_EQ(ann.Texture().Last(), a);
  host.RunFrames(2);
  EXPECT_EQ(ann.Texture().Last(), nullptr);
  // Two entries for Ann and Ben: the repeated lookup of Ann added no second one.
  EXPECT_EQ(characters.CharacterTbl().size(), 2u);
}

}  // namespace
