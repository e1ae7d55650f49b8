// The shipped test set of every command, played from the title's Test button: ruby placed
// over its base glyphs, names, effects, a picture and a scenario that cannot be loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ScenarioScene.h"
#include "app/StateDump.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/WidgetCamera.h"
#include "framework/views/OrinVistaMessageWindow.h"
#include "tests/app/ScriptRunFixture.h"

namespace {

// Taps the message on to page `page` of the test set's first scenario (counted from 0).
std::string ToPage(int page) {
  // Page 0 is the page the Test button opens, so ToPage(0) taps no message at all and ToPage(5)
  // taps five times, to the sixth page.
  std::string script = "tap TitleTest\nuntil message-waiting\n";
  // The wait after each tap keeps the next one from being sent before the new page is waiting for
  // it.
  for (int i = 0; i < page; ++i) script += "tap MessageWindow\nuntil message-waiting\n";
  return script;
}

class StoryTestSetTest : public ScriptRunFixture {
 protected:
  void SetUp() override {
    ScriptRunFixture::SetUp();
    // The sink holds `this`, so TearDown has to take it out again before the fixture is gone.
    engine::Console::SetSink([this](engine::LogLevel, std::string_view text) { console += std::string(text) + "\n"; });
  }
  void TearDown() override {
    engine::Console::SetSink({});
    ScriptRunFixture::TearDown();
  }

  // Console output of the running test, one entry per line, for tests that search it for a file
  // name or count messages.
  std::string console;

  // Where character `index` of the message label is centred on screen (pixels, top left).
  engine::Vector2 GlyphCentre(int index) {
    // Works only after RunKeepingScene, which leaves the program and its scene in place to be
    // measured.
    engine::Scene& scene = *keptProgram->scene();
    OrinVistaMessageWindow* view = scene.FindObjectOfType<OrinVistaMessageWindow>();
    engine::LabelWidget& label = *view->text;
    // An index past the laid out characters throws from at() and fails the test instead of reading
    // a stray corner.
    const engine::CharCorners corner = label.GetCharCorners().at(static_cast<std::size_t>(index));
    // Only x is the middle of the glyph; y is its top corner, so the tests' height checks measure
    // from the glyph's top.
    engine::Vector3 local((corner.bottomLeft.x + corner.topRight.x) * 0.5f, corner.topRight.y, 0.0f);
    const engine::Camera& camera = *engine::WidgetCamera::current(scene)->camera();
    engine::Vector3 screen = camera.WorldToScreenPoint(label.transform().TransformPoint(local));
    // The camera counts y up from the bottom while the dump counts it down from the top; after the
    // flip a smaller y means higher on screen.
    return StateDump::FlipVertical({screen.x, screen.y});
  }
};

TEST_F(StoryTestSetTest, TheRubyOfTomorrowIsCentredOverItsTwoBaseGlyphs) {
  // One portrait and one landscape shape, so the placement is checked under two different layouts
  // of the same text.
  for (const char* screen : {"540x960", "1024x768"}) {
    ASSERT_EQ(RunKeepingScene(ToPage(5) + DumpLine(), {"--scene", "scenario", "--screen", screen}), 0) << err.str();
    nlohmann::json message = ReadDump()["message"];
    EXPECT_EQ(message["text"], "今日は明日晴れ");
    ASSERT_EQ(message["ruby"].size(), 1u);
    // Indices count characters from 0 and the end is inclusive: in 今日は明日晴れ the base 明日 is
    // characters 3 and 4.
    EXPECT_EQ(message["ruby"][0]["start"], 3);
    EXPECT_EQ(message["ruby"][0]["end"], 4);
    EXPECT_EQ(message["ruby"][0]["text"], "あした");
    engine::Vector2 left = GlyphCentre(3), right = GlyphCentre(4);
    float rubyX = message["ruby"][0]["screen"][0], rubyY = message["ruby"][0]["screen"][1];
    // The middle between the two glyph centres is the middle of the base, here with two pixels of
    // tolerance.
    EXPECT_NEAR(rubyX, (left.x + right.x) * 0.5f, 2.0f) << screen;
    EXPECT_LT(rubyY, left.y) << "above the base line, " << screen;
    EXPECT_GT(rubyY, left.y - 30.0f) << "close over it, " << screen << " glyph " << left.x << "," << left.y << " " << right.x << "," << right.y << " ruby " << rubyX << "," << rubyY;
  }
}

TEST_F(StoryTestSetTest, AWrappedBaseIsAnchoredAtItsFirstCharacter) {
  ASSERT_EQ(RunKeepingScene(ToPage(7) + DumpLine(), {"--scene", "scenario"}), 0) << err.str();
  nlohmann::json ruby = ReadDump()["message"]["ruby"];
  ASSERT_EQ(ruby.size(), 1u);
  int start = ruby[0]["start"], end = ruby[0]["end"];
  engine::Vector2 first = GlyphCentre(start), last = GlyphCentre(end);
  // Guards the test's premise: unless the last base character sits at least 10 pixels lower than
  // the first, the base has not wrapped and the checks below would say nothing about wrapping.
  ASSERT_GT(last.y, first.y + 10.0f) << "the test set's base runs onto the next line";
  OrinVistaMessageWindow* view = keptProgram->scene()->FindObjectOfType<OrinVistaMessageWindow>();
  engine::LabelWidget& label = *view->text;
  const engine::CharCorners corner = label.GetCharCorners().at(static_cast<std::size_t>(start));
  const engine::Camera& camera = *engine::WidgetCamera::current(*keptProgram->scene())->camera();
  // Only x is read from the projected point, so the local y can stay 0.
  float firstLeft = camera.WorldToScreenPoint(label.transform().TransformPoint({corner.bottomLeft.x, 0.0f, 0.0f})).x;
  auto* rubyLabel = view->rubuyList.at(0)->GetComponent<engine::LabelWidget>();
  std::optional<engine::Rect> rect = StateDump::WidgetRectOf(*keptProgram->scene(), *rubyLabel);
  ASSERT_TRUE(rect);
  EXPECT_NEAR(rect->x, firstLeft, 2.0f);
  // The rectangle's y still counts from the bottom and is flipped to compare with the glyph; the 0
  // for x is a filler that is not read.
  EXPECT_LT(StateDump::FlipVertical({0.0f, rect->y}).y, first.y) << "over the first line";
}

TEST_F(StoryTestSetTest, NamesEffectsAndAMissingPicture) {
  // One run covers four pages: 3 for hina, 4 for after, then four taps to 8 for aoi and one more
  // to 9 for gone. A page added to the test set before these shifts the counts.
  ASSERT_EQ(RunScript(ToPage(3) + DumpLine("hina.json") + "tap MessageWindow\nuntil message-waiting\n" + DumpLine("after.json") +
                          "tap MessageWindow\nuntil message-waiting\ntap MessageWindow\nuntil message-waiting\n"
                          "tap MessageWindow\nuntil message-waiting\ntap MessageWindow\nuntil message-waiting\n" +
                          DumpLine("aoi.json") + "tap MessageWindow\nuntil message-waiting\n" + DumpLine("gone.json"),
                      {"--scene", "scenario"}),
            0)
      << err.str();
  nlohmann::json hina = ReadDump("hina.json");
  EXPECT_EQ(hina["message"]["name"], "Hina");
  EXPECT_EQ(hina["character"]["face"], "smile");
  EXPECT_EQ(hina["character"]["cloth"], "yukata") << "carried from the line before";
  nlohmann::json after = ReadDump("after.json");
  EXPECT_EQ(after["message"]["name"], "") << "narration after a character line clears the name";
  EXPECT_EQ(after["message"]["text"], "Narration after a character line clears the name.");
  nlohmann::json aoi = ReadDump("aoi.json");
  EXPECT_EQ(aoi["message"]["name"], "Aoi");
  int bells = 0;
  // The comparison adds 1 for each matching entry, so a sound started twice would give 2.
  for (const auto& effect : aoi["sound"]["effects"]) bells += effect["clip"] == "wind_chime";
  EXPECT_EQ(bells, 1) << "two SE lines of one sound in a row start it once";
  nlohmann::json gone = ReadDump("gone.json");
  EXPECT_EQ(gone["message"]["text"], "The missing picture was passed over with an error line; this page plays on.");
  EXPECT_EQ(gone["background"]["current"], "Story/Texture/BG/veranda.png") << "the last picture stays";
  EXPECT_NE(console.find("no_such_picture"), std::string::npos) << "one error line names the file";
}

// `lang` is passed to --lang and also names the test instance; `text` is the whole expected
// message, file name included.
struct FailureCase {
  const char* lang;
  const char* text;
};

class StoryFailureTest : public StoryTestSetTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StoryFailureTest, AStoryThatCannotBeLoadedIsToldInTheUiLanguage) {
  // Holding Ctrl replaces the page by page taps on the way to the choice, whose third item leads
  // to the story that fails. The exit code must still be 0: a story that fails to load does not
  // fail the program.
  ASSERT_EQ(RunScript("tap TitleTest\nkey-hold Ctrl 1\nuntil selection-open\ntap Selection:3\nwait 0.5\n" + DumpLine(),
                      {"--scene", "scenario", "--lang", GetParam().lang}),
            0)
      << err.str();
  nlohmann::json dump = ReadDump();
  EXPECT_EQ(dump["message"]["text"], GetParam().text);
  EXPECT_TRUE(dump["message"]["shown"]);
  EXPECT_EQ(dump["message"]["name"], "");
  EXPECT_FALSE(dump["scenario"]["waitLoading"]);
  EXPECT_FALSE(dump["indicator"]) << "the busy indicator ends";
  // The scenario's own error is checked apart from the translated message, by file name alone, so
  // its wording may change.
  EXPECT_NE(dump["scenario"]["error"].get<std::string>().find("no_such_story"), std::string::npos);
}

// GoogleTest needs unique names of letters, digits and underscores here, which the language codes
// are; a second case for one language would need another name.
INSTANTIATE_TEST_SUITE_P(Languages, StoryFailureTest,
                         ::testing::Values(FailureCase{"en", "The story could not be loaded: no_such_story"},
                                           FailureCase{"ja", "シナリオを読み込めませんでした：no_such_story"}),
                         [](const auto& param) { return std::string(param.param.lang); });

TEST_F(StoryTestSetTest, AlbumAndConfigurationLogWorkInProgressAndChangeNothing) {
  ASSERT_EQ(RunScript("frames 2\n" + DumpLine("before.json") + "tap TitleAlbum\ntap TitleConfig\ntap TitleLoad\n" +
                          DumpLine("after.json"),
                      {"--scene", "scenario", "--debug"}),
            0)
      << err.str();
  nlohmann::json before = ReadDump("before.json"), after = ReadDump("after.json");
  // Only parts that should stand still are compared; the frame counter, for one, moves on between
  // the two dumps.
  for (const char* key : {"scenario", "message", "background", "save", "indicator"}) EXPECT_EQ(before[key], after[key]) << key;
  // Controls are compared by name and order, not by rectangle, since a button just tapped may
  // still be drawn shrunk.
  auto controlNames = [](const nlohmann::json& dump) {
    std::string names;
    for (const auto& control : dump["controls"]) names += control["name"].get<std::string>() + " ";
    return names;
  };
  EXPECT_EQ(controlNames(before), controlNames(after)) << "still the title";
  std::size_t count = 0;
  // Searching on from one byte past each hit finds every occurrence; three are expected, one for
  // each button tapped.
  for (std::size_t at = console.find("工事中"); at != std::string::npos; at = console.find("工事中", at + 1)) ++count;
  EXPECT_EQ(count, 3u) << console;
}

TEST_F(StoryTestSetTest, DebugBootStartsTheGameBeforeTheFirstFrame) {
  // A single frame runs before the first dump, so boot.json shows what was set up by then; the
  // second dump is taken once the first page waits.
  ASSERT_EQ(RunScript("frames 1\n" + DumpLine("boot.json") + "until message-waiting\n" + DumpLine(),
                      {"--scene", "scenario", "--debug-boot"}),
            0)
      << err.str();
  nlohmann::json boot = ReadDump("boot.json");
  EXPECT_EQ(boot["frame"], 1);
  EXPECT_NE(boot["scenario"]["state"], "idle") << "started in the first frame's start, before anything was drawn";
  // Searches the controls' serialised text, so the name would be found in any field of any
  // control.
  EXPECT_EQ(boot["controls"].dump().find("TitleStart"), std::string::npos);
  EXPECT_FALSE(ReadDump()["controls"].dump().find("TitleStart") != std::string::npos) << "the title never shows";
  EXPECT_EQ(ReadDump()["scenario"]["label"], "start");
}

}  // namespace
