// The playthrough data set in tests/ played headless from start to end, once from the asset
// folder and once over HTTP from a server on 127.0.0.1: every command, a three-way choice, a
// jump, one page back and back to the top, and a missing picture passed over.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/resources/Image.h"
#include "framework/scenario/OrinScenarioData.h"
#include "framework/views/OrinBgManager.h"
#include "framework/views/OrinCharacterManager.h"
#include "framework/views/OrinFadeTexture.h"
#include "framework/views/OrinSelectionManager.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/framework/scenario/ScenarioFixture.h"

namespace {

namespace fs = std::filesystem;

std::string LastComponent(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// What a person sees and hears at each line the window waits on: the line with its speaker,
// the background and the portrait (pictures told apart by their widths) and the sounds
// started since the line before. Taken once the line has settled, so that how many frames
// the files took to arrive does not change it.
class Recorder {
 public:
  explicit Recorder(OrinMainEngine& engine) : engine_(engine) {}

  void Checkpoint() {
    const OrinMessageWindow& window = *engine_.messageWindow;
    std::string entry = window.NameText() + ":" + window.Text() + " | bg " + Width(engine_.bgManager->Texture());
    if (const OrinCharacterData* current = engine_.characterManager->GetCurrent()) {
      entry += " | " + current->Name() + " " + Width(current->Texture());
    }
    const auto& plays = engine::AudioOutput::Plays();
    for (; playsSeen_ < plays.size(); ++playsSeen_) entry += " | " + LastComponent(plays[playsSeen_].clip);
    events.push_back(entry);
  }

  std::vector<std::string> events;

 private:
  static std::string Width(const OrinFadeTexture& texture) {
    return texture.Current() ? std::to_string(texture.Current()->width()) : "none";
  }

  OrinMainEngine& engine_;
  std::size_t playsSeen_ = 0;
};

class OrinPlaythroughTest : public ScenarioFixture {
 protected:
  // Steps (sampling every frame) until the window waits with `text`.
  void Until(const std::string& text) {
    ASSERT_TRUE(harness->RunUntil([&] { return window().IsWait() && window().Text() == text; }, maxFrames))
        << "waiting for " << text;
    // Fades and streams settle before the next tap.
    Step(20);
    recorder->Checkpoint();
  }
  void Then(void (OrinInput::*tap)()) {
    (input().*tap)();
    Step();
  }

  std::vector<std::string> Play(const std::string& settingUrl) {
    engine::AudioOutput::ClearPlays();
    recorder = std::make_unique<Recorder>(engine());
    engine().StartEngine(settingUrl);
    Until("Welcome to 明日's story.");
    EXPECT_EQ(window().RubyList().size(), 1u);
    Then(&OrinInput::TapBg);
    Until("Hello from Ann.");
    Then(&OrinInput::TapBg);
    Until("Ann is angry now.");
    Then(&OrinInput::TapBg);
    Until("The room picture is missing.");
    Then(&OrinInput::TapBackLog);
    Until("Ann is angry now.");
    Then(&OrinInput::TapBg);
    Until("The room picture is missing.");
    Then(&OrinInput::TapBg);
    Until("Ben speaks over the sunset.");
    Then(&OrinInput::TapBackTop);
    Until("Welcome to 明日's story.");
    for (const char* line : {"Hello from Ann.", "Ann is angry now.", "The room picture is missing.",
                             "Ben speaks over the sunset.", "Ben is back on the street."}) {
      Then(&OrinInput::TapBg);
      Until(line);
    }
    Then(&OrinInput::TapBg);
    OrinSelectionManager& choice = *engine().selectionManager;
    EXPECT_TRUE(harness->RunUntil([&] { return choice.IsStart(); }, maxFrames));
    for (const OrinSelection& option : choice.GetSelections()) recorder->events.push_back("choice " + option.Text());
    choice.Select(1);
    Until("Branch B begins.");
    Then(&OrinInput::TapBg);
    Until("Branch B goes on.");
    Then(&OrinInput::TapBg);
    Until("The end.");
    EXPECT_EQ(engine().CurrentData()->Label(), "end");
    return recorder->events;
  }

  int maxFrames = 60;
  std::unique_ptr<Recorder> recorder;
};

const std::vector<std::string> kExpected = {
    ":Welcome to 明日's story. | bg 2 | theme",
    "Ann:Hello from Ann. | bg 2 | Ann 5 | ann_hello",
    "Ann:Ann is angry now. | bg 2 | Ann 6 | click",
    ":The room picture is missing. | bg 2 | Ann 6",
    // one page back: that page's effect again
    "Ann:Ann is angry now. | bg 2 | Ann 6 | click",
    ":The room picture is missing. | bg 2 | Ann 6",
    "Ben:Ben speaks over the sunset. | bg 4 | Ben none",
    // back to the top: the first page's background again, its music going on without a restart
    ":Welcome to 明日's story. | bg 2 | Ben none",
    "Ann:Hello from Ann. | bg 2 | Ann 5 | ann_hello",
    "Ann:Ann is angry now. | bg 2 | Ann 6 | click",
    ":The room picture is missing. | bg 2 | Ann 6",
    "Ben:Ben speaks over the sunset. | bg 4 | Ben none",
    "Ben:Ben is back on the street. | bg 3 | Ben 7 | calm",
    "choice Go to A", "choice Go to B", "choice Go to C",
    ":Branch B begins. | bg 3 | Ben 7",
    ":Branch B goes on. | bg 3 | Ben 7 | click",
    ":The end. | bg 3 | Ben 7"};

TEST_F(OrinPlaythroughTest, FromTheAssetFolder) {
  const fs::path source = PlaythroughFolder();
  fs::create_directories(folder / "assets");
  fs::copy(source, folder / "assets" / "Playthrough", fs::copy_options::recursive);
  EXPECT_EQ(Play("Playthrough/Setting.csv"), kExpected);
  EXPECT_EQ(CountLogged("E LoadError BG missing_room : Playthrough/Texture/BG/missing_room.png"), 3)
      << "each pass over the missing picture";
}

TEST_F(OrinPlaythroughTest, OverHttpGivesTheSameSequence) {
  LoopbackHttpServer server;
  const fs::path source = PlaythroughFolder();
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    server.SetRoute("/Playthrough/" + fs::relative(entry.path(), source).generic_string(),
                    LoopbackHttpServer::Route::Ok(content.str()));
  }
  harness->SetFrameGap(std::chrono::milliseconds(1));
  maxFrames = 3000;
  EXPECT_EQ(Play(server.Url("/Playthrough/Setting.csv")), kExpected);
  EXPECT_EQ(CountLogged("E LoadError BG missing_room : " + server.Url("/Playthrough/Texture/BG/missing_room.png")), 3);
  EXPECT_EQ(server.Hits("/Playthrough/Scenario/start.csv"), 1) << "a scenario is fetched once";
  EXPECT_EQ(server.Hits("/Playthrough/Texture/BG/missing_room.png"), 1) << "a failed picture is not asked for again";
}

}  // namespace
