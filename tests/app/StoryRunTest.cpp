// The story played headless through its screens as a player would: the example scripts of
// the sample story with the dump checked at each step, the test set's ruby, names and failed
// files, and the title's buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/StateDump.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/WidgetCamera.h"
#include "framework/views/OrinVistaMessageWindow.h"
#include "engine/core/Application.h"
#include "tests/app/AssetFolderServer.h"
#include "tests/app/ScriptRunFixture.h"

namespace {

class StoryRunTest : public ScriptRunFixture {
 protected:
  void SetUp() override {
    ScriptRunFixture::SetUp();
    engine::Console::SetSink([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  void TearDown() override {
    engine::Console::SetSink({});
    ScriptRunFixture::TearDown();
  }

  // An example's text with its outputs moved into the scratch folder.
  std::string Example(const std::string& name) const {
    std::ifstream in(std::string(DICE_EXAMPLES_DIR) + "/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const std::string outputs = "out/";
    const std::string moved = (folder / "out").string() + "/";
    for (std::size_t at = script.find(outputs); at != std::string::npos; at = script.find(outputs, at + moved.size())) {
      script.replace(at, outputs.size(), moved);
    }
    return script;
  }
  nlohmann::json Dump(const std::string& name) const { return ReadDump("out/" + name + ".json"); }
  bool Logged(const std::string& line) const {
    for (const std::string& logged : lines) {
      if (logged.find(line) != std::string::npos) return true;
    }
    return false;
  }
  static bool HasControl(const nlohmann::json& dump, const std::string& name) {
    for (const auto& control : dump["controls"]) {
      if (control["name"] == name) return true;
    }
    return false;
  }

  std::vector<std::string> lines;
};

TEST_F(StoryRunTest, TheSampleStoryPlaysFromItsTitleToItsEnding) {
  ASSERT_EQ(RunScript(Example("story"), {"--scene", "scenario", "--lang", "ja", "--debug"}), 0) << err.str();

  nlohmann::json title = Dump("story/01-title");
  EXPECT_EQ(title["scenario"]["state"], "idle");
  EXPECT_FALSE(title["message"]["shown"]);
  EXPECT_TRUE(HasControl(title, "TitleStart"));
  EXPECT_FALSE(HasControl(title, "MessageWindow")) << "the game screen waits behind the title";

  nlohmann::json narration = Dump("story/02-narration");
  EXPECT_EQ(narration["scenario"]["label"], "start");
  EXPECT_EQ(narration["scenario"]["page"], 0);
  EXPECT_EQ(narration["message"]["name"], "");
  EXPECT_EQ(narration["message"]["text"], "夏休み最後の夜。わたしは縁側に座って、ぼんやりと空を見上げていた。");
  ASSERT_EQ(narration["message"]["ruby"].size(), 1u);
  EXPECT_EQ(narration["message"]["ruby"][0]["text"], "えんがわ");
  EXPECT_EQ(narration["background"]["current"], "Story/Texture/BG/veranda.png");
  EXPECT_TRUE(HasControl(narration, "MessageWindow"));

  nlohmann::json character = Dump("story/03-character");
  EXPECT_EQ(character["message"]["name"], "陽菜");
  EXPECT_EQ(character["character"]["face"], "normal");
  EXPECT_EQ(character["character"]["current"], "Story/Texture/Character/hina_normal.png");
  EXPECT_EQ(character["sound"]["bgm"]["clip"], "title_theme");

  nlohmann::json ruby = Dump("story/04-ruby");
  EXPECT_EQ(ruby["scenario"]["page"], 4);
  EXPECT_EQ(ruby["character"]["face"], "smile");
  EXPECT_EQ(ruby["message"]["ruby"][0]["text"], "りゅうせいぐん");
  EXPECT_FALSE(ruby["message"]["ruby"][0]["screen"].is_null());
  EXPECT_EQ(ruby["sound"]["voice"]["clip"], "hina_01") << "the voice of the line before";

  EXPECT_EQ(Dump("story/05-back")["scenario"]["page"], 3) << "back one page";
  nlohmann::json top = Dump("story/06-top");
  EXPECT_EQ(top["scenario"]["page"], 0) << "back to the top";
  EXPECT_EQ(top["message"]["text"], narration["message"]["text"]);
  nlohmann::json saved = Dump("story/07-save")["save"];
  EXPECT_EQ(saved["quick:CURRENT_FILE"], "start");
  EXPECT_EQ(saved["quick:CURRENT_INDEX"], top["scenario"]["index"]);

  nlohmann::json dissolve = Dump("story/08-dissolve");
  EXPECT_EQ(dissolve["background"]["current"], "Story/Texture/BG/hill.png");
  EXPECT_EQ(dissolve["background"]["last"], "Story/Texture/BG/veranda.png");
  EXPECT_NEAR(dissolve["background"]["alpha"].get<float>(), 0.5f, 0.02f) << "0.1 s into the dissolve";
  EXPECT_EQ(dissolve["sound"]["bgm"]["status"], "FADE_OUT") << "the title theme fades out before the story theme";

  nlohmann::json backlog = Dump("story/09-backlog");
  EXPECT_TRUE(backlog["backlog"]["open"]);
  EXPECT_EQ(backlog["sound"]["bgm"]["clip"], "story_theme");
  EXPECT_EQ(backlog["sound"]["bgm"]["status"], "PLAY");
  EXPECT_TRUE(HasControl(backlog, "BacklogItem:3"));
  EXPECT_TRUE(Logged("工事中 :バックログの再生 " + backlog["backlog"]["entries"][2]["text"].get<std::string>()));
  nlohmann::json closed = Dump("story/10-backlog-closed");
  EXPECT_FALSE(closed["backlog"]["open"]);
  EXPECT_FALSE(HasControl(closed, "BacklogItem:1"));

  nlohmann::json choice = Dump("story/11-choice");
  ASSERT_EQ(choice["selection"]["items"].size(), 3u);
  EXPECT_EQ(choice["selection"]["items"][0]["jumpLabel"], "east");
  EXPECT_EQ(choice["selection"]["items"][2]["text"], "真上を見上げる");
  for (const char* item : {"Selection:1", "Selection:2", "Selection:3"}) EXPECT_TRUE(HasControl(choice, item)) << item;

  EXPECT_EQ(Dump("story/12-east")["scenario"]["label"], "east");
  nlohmann::json event = Dump("story/13-event");
  EXPECT_EQ(event["background"]["current"], "Story/Texture/Event/meteor.png");
  EXPECT_TRUE(event["character"]["eventMode"]);
  EXPECT_TRUE(event["character"]["current"].is_null()) << "the portrait faded out for the event picture";
  nlohmann::json ending = Dump("story/14-ending");
  EXPECT_EQ(ending["scenario"]["label"], "ending");
  EXPECT_EQ(ending["message"]["text"], "おしまい");
  EXPECT_FALSE(ending["character"]["eventMode"]);
  EXPECT_FALSE(ending["indicator"]);
  std::vector<std::string> effects;
  for (const auto& effect : ending["sound"]["effects"]) effects.push_back(effect["clip"]);
  EXPECT_EQ(effects, (std::vector<std::string>{"wind_chime", "wind_chime", "shooting_star"}))
      << "the chime of page 1, again after going back to the top, and the ending's shooting star";
}

// The clip a sound stream plays or is on its way to: music fades while the page's pictures
// still arrive, so a served story can be past a fade the story read from disk is still in.
nlohmann::json Heading(const nlohmann::json& stream) {
  const std::string status = stream["status"];
  if (status == "FADE_OUT") return {{"clip", stream["next"]}};
  return {{"clip", status == "STOP" ? nlohmann::json(nullptr) : stream["clip"]}};
}

// A dump as it reads whatever served the story: without the server's address in the paths
// of pictures and clips, and without what the frames a download takes change: the frame and
// time, how far a dissolve or a music fade has run (`last`, `alpha`, `volume`, a stream's
// status between the clip it fades from and the one it heads for) and a pressed
// button's shrinking (the controls count by their names), and the labels' texts, which a
// headless run lays out only when it draws (the first run of a process still holds the
// language it started in).
nlohmann::json ServedAlike(nlohmann::json dump, const std::string& server) {
  if (dump.is_object()) {
    for (const char* key : {"frame", "time", "sounds", "alpha", "last", "volume", "texts"}) dump.erase(key);
    if (dump.contains("controls")) {
      nlohmann::json names = nlohmann::json::array();
      for (const auto& control : dump["controls"]) names.push_back(control["name"]);
      dump["controls"] = names;
    }
    for (auto& [key, value] : dump.items()) {
      if ((key == "bgm" || key == "voice") && value.is_object()) value = Heading(value);
      value = ServedAlike(value, server);
      if (key == "clip" && value.is_string()) value = value.get<std::string>().substr(value.get<std::string>().rfind('/') + 1);
    }
  } else if (dump.is_array()) {
    for (auto& value : dump) value = ServedAlike(value, server);
  } else if (dump.is_string() && dump.get<std::string>().starts_with(server)) {
    dump = dump.get<std::string>().substr(server.size());
  }
  return dump;
}

TEST_F(StoryRunTest, TheStoryServedOverHttpGivesTheSameDumps) {
  AssetFolderServer server(engine::Application::assetPath(), "Story");
  std::string script = Example("story-web");
  const std::string port = server.Url("").substr(std::string("http://127.0.0.1:").size());
  for (std::size_t at = script.find("{PORT}"); at != std::string::npos; at = script.find("{PORT}")) script.replace(at, 6, port);
  ASSERT_EQ(RunScript(Example("story"), {"--scene", "scenario", "--lang", "ja"}), 0) << err.str();
  ASSERT_EQ(RunScript(script, {"--scene", "scenario", "--lang", "ja", "--setting", server.Url("/Story/Setting.csv"),
                               "--data-dir", (folder / "web-data").string()}),
            0)
      << err.str();
  EXPECT_GT(server.Hits("/Story/Texture/BG/hill.png"), 0) << "the pictures came over HTTP";
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "out/story")) {
    if (entry.path().extension() != ".json") continue;
    std::string name = entry.path().stem().string();
    EXPECT_EQ(ServedAlike(Dump("story/" + name), ""), ServedAlike(Dump("story-web/" + name), server.Url("/"))) << name;
    ++compared;
  }
  EXPECT_EQ(compared, 14);
}

// Headless, a second of the story's time passes in a few frames' worth of real time; a
// setting file that takes half a second to arrive must still be waited for.
TEST_F(StoryRunTest, AWaitOnASlowDownloadLastsItsTimeOnTheClock) {
  AssetFolderServer server(engine::Application::assetPath(), "Story");
  server.Trickle(engine::Application::assetPath(), "/Story/Setting.csv", 25);
  ASSERT_EQ(RunScript("frames 2\ntap TitleStart\nuntil message-waiting 3\n",
                      {"--scene", "scenario", "--lang", "ja", "--setting", server.Url("/Story/Setting.csv")}),
            0)
      << err.str();
}

struct Branch {
  const char* example;
  const char* label;
  const char* dump;
};

class StoryBranchTest : public StoryRunTest, public ::testing::WithParamInterface<Branch> {};

TEST_P(StoryBranchTest, TheBranchJoinsTheEnding) {
  ASSERT_EQ(RunScript(Example(GetParam().example), {"--scene", "scenario", "--lang", "ja"}), 0) << err.str();
  EXPECT_EQ(Dump(std::string(GetParam().example) + "/" + GetParam().dump)["scenario"]["label"], GetParam().label);
  nlohmann::json ending = Dump(std::string(GetParam().example) + "/03-ending");
  EXPECT_EQ(ending["scenario"]["label"], "ending");
  EXPECT_EQ(ending["message"]["text"], "おしまい");
}

INSTANTIATE_TEST_SUITE_P(Branches, StoryBranchTest,
                         ::testing::Values(Branch{"story-west", "west", "02-west"}, Branch{"story-zenith", "zenith", "02-sad"}),
                         [](const auto& param) { return std::string(param.param.label); });

}  // namespace
