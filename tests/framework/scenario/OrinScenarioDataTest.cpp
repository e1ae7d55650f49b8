/*
 * Checks how CSV text becomes a list of commands and how pages are found in that list. Scenarios
 * are built straight from strings, and the constructor does the parsing, so a test can read
 * commands by index right away. Each run of choices gains a closing SELECTION_START, which shifts
 * the index of everything behind it. A page ends with a command that waits for the player, and its
 * top index is what the scene lookup starts from. Tests that read the log put a sink on the shared
 * console and must take it off again.
 */
#include "framework/scenario/OrinScenarioData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "framework/files/OrinCsvData.h"
#include "framework/scenario/OrinCommandBg.h"
#include "framework/scenario/OrinCommandCharacter.h"
#include "framework/scenario/OrinCommandSelection.h"
#include "framework/scenario/OrinCommandText.h"
#include "framework/scenario/OrinPageInfo.h"

namespace {

std::vector<std::string> Ids(const std::string& text) {
  OrinScenarioData scenario("s", OrinCsvData(text));
  std::vector<std::string> ids;
  for (int i = 0; i < scenario.CommandCount(); ++i) ids.push_back(scenario.GetCommand(i)->Id());
  return ids;
}

using Ids_ = std::vector<std::string>;

struct ParseCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  const char* csv;
  Ids_ ids;
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, LinesBecomeCommandsWithChoicesClosed) { EXPECT_EQ(Ids(GetParam().csv), GetParam().ids); }

// A run of choices is closed by the next line that makes another command, or by the end of the
// file. Comments and unknown words make no command and so do not split a run; CHARACTER counts as
// unknown, because a character line leaves the command cell empty. With that cell empty, the text
// decides: none makes nothing, text alone makes TEXT, and text with a name makes CHARACTER.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTest,
    testing::Values(
        ParseCase{"TwoChoicesThenText", "SELECTION,a\nSELECTION,b\nTEXT,,,,,,t\n",
                  {"SELECTION", "SELECTION", "SELECTION_START", "TEXT"}},
        ParseCase{"CommentInsideTheRun", "SELECTION,a\nCOMMENT,x\nSELECTION,b\nTEXT,,,,,,t\n",
                  {"SELECTION", "SELECTION", "SELECTION_START", "TEXT"}},
        ParseCase{"SlashesAndOtherWordsInsideTheRun", "SELECTION,a\n//,note\nx\nCHARACTER,Ann,,,,,hi\nSELECTION,b\n",
                  {"SELECTION", "SELECTION", "SELECTION_START"}},
        ParseCase{"FileEndingWithChoices", "TEXT,,,,,,t\nSELECTION,a\n", {"TEXT", "SELECTION", "SELECTION_START"}},
        ParseCase{"TwoRunsAroundAText", "SELECTION,a\nTEXT,,,,,,t\nSELECTION,b\n",
                  {"SELECTION", "SELECTION_START", "TEXT", "SELECTION", "SELECTION_START"}},
        ParseCase{"TextWordWithEmptyText", "TEXT\n", {"TEXT"}},
        ParseCase{"EmptyCommandAndTextMakeNothing", ",Ann\n,,,,,,\n", {}},
        ParseCase{"OnlyCellEmpty", "\"\"\n,\n", {}},
        ParseCase{"HeadingLineMakesNothing", "Command,Name,Face,Type,Cloth,P4,Text,Voice\n", {}},
        ParseCase{"DialogueLines", ",,,,,,narration\n,Ann,,,,,line\n", {"TEXT", "CHARACTER"}},
        ParseCase{"EveryCommandWord", "BG,a\nBG_EVENT,b\nBGM,c\nSE,d\nJUMP,e\n", {"BG", "BG_EVENT", "BGM", "SE", "JUMP"}},
        ParseCase{"WordsAreCaseSensitive", "bg,a\nText,,,,,,t\n", {}},
        ParseCase{"EmptyFile", "", {}}),
    [](const testing::TestParamInfo<ParseCase>& param) { return param.param.name; });

TEST(OrinScenarioDataTest, ParsingLogsEachCommandAndEndsInitialised) {
  std::vector<std::string> lines;
  // The ReadCommand lines belong to the debug log, so the flag must be on before the scenario is
  // built.
  engine::Application::SetDebugBuild(true);
  engine::Console::SetSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
  OrinScenarioData scenario("start", OrinCsvData("BG,room\nSELECTION,a\n"));
  // The sink holds a reference to the local list and must be gone before the list is.
  engine::Console::SetSink({});
  EXPECT_TRUE(scenario.IsInit());
  EXPECT_EQ(scenario.Label(), "start");
  EXPECT_EQ(lines, (std::vector<std::string>{"ReadCommandBG", "ReadCommandSELECTION"}));
  // The added SELECTION_START takes index 2 without a log line of its own, so 3 is the first index
  // past the end.
  EXPECT_EQ(scenario.GetCommand(3), nullptr);
  EXPECT_EQ(scenario.GetCommand(-1), nullptr);
}

TEST(OrinScenarioDataTest, CommandsTakeTheirColumns) {
  OrinScenarioData scenario("s", OrinCsvData("BG,room\nSELECTION,next,,,,,Caption\n,Ann,smile,school,summer,,Hi,v1\n"));
  // A cast to a reference throws when the type is wrong, so the casts also check which class each
  // line became.
  EXPECT_EQ(dynamic_cast<OrinCommandBg&>(*scenario.GetCommand(0)).Name(), "room");
  auto& choice = dynamic_cast<OrinCommandSelection&>(*scenario.GetCommand(1));
  EXPECT_EQ(choice.JumpLabel(), "next");
  EXPECT_EQ(choice.Text(), "Caption");
  // Index 2 is the SELECTION_START added after the choice, which puts the third line of the file
  // at 3.
  auto& line = dynamic_cast<OrinCommandCharacter&>(*scenario.GetCommand(3));
  EXPECT_EQ(line.Name(), "Ann");
  EXPECT_EQ(line.Face(), "smile");
  EXPECT_EQ(line.Type(), "school");
  EXPECT_EQ(line.Cloth(), "summer");
  EXPECT_EQ(line.Text(), "Hi");
  EXPECT_EQ(line.Voice(), "v1");
}

TEST(OrinScenarioDataTest, CharacterLookCarriesWithinTheFileOnly) {
  // An empty look cell takes the value last given for the same name. Ann's second line repeats all
  // three values, and her third changes only the face.
  OrinScenarioData first("a", OrinCsvData(",Ann,smile,school,summer,,one\n,Ann,,,,,two\n,Ann,angry,,,,three\n,Ben,,,,,b\n"));
  auto look = [](const OrinScenarioData& scenario, int index) {
    auto& line = dynamic_cast<OrinCommandCharacter&>(*scenario.GetCommand(index));
    return line.Face() + "/" + line.Type() + "/" + line.Cloth();
  };
  EXPECT_EQ(look(first, 1), "smile/school/summer");
  EXPECT_EQ(look(first, 2), "angry/school/summer");
  EXPECT_EQ(look(first, 3), "//") << "another character has its own memory";
  OrinScenarioData second("b", OrinCsvData(",Ann,,,,,again\n"));
  EXPECT_EQ(look(second, 0), "//") << "the look does not cross files";
}

TEST(OrinScenarioDataTest, IsCommentKnowsCommentWordsAndDoubleSlashes) {
  EXPECT_TRUE(OrinCommand::IsComment("COMMENT"));
  EXPECT_TRUE(OrinCommand::IsComment("//"));
  EXPECT_TRUE(OrinCommand::IsComment("// note"));
  EXPECT_FALSE(OrinCommand::IsComment("/"));
  EXPECT_FALSE(OrinCommand::IsComment("comment"));
  EXPECT_FALSE(OrinCommand::IsComment("x"));
}

// Ten commands whose page-ending ones stand at indices 2, 5 and 9.
constexpr const char* kTenCommands =
    "BG,a\nBGM,m\nTEXT,,,,,,p0\nSE,s\nBG,b\nTEXT,,,,,,p1\nSE,s\nSE,s\nBGM,n\nTEXT,,,,,,p2\n";

TEST(OrinScenarioDataTest, PageTopsAndAPagePastTheEnd) {
  std::vector<std::string> errors;
  engine::Application::SetDebugBuild(true);
  engine::Console::SetSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  OrinScenarioData scenario("s", OrinCsvData(kTenCommands));
  // A page starts one past the end of the page before it: the ends at 2 and 5 give the tops 3 and
  // 6.
  EXPECT_EQ(scenario.SeekPageTopIndex(0), 0);
  EXPECT_EQ(scenario.SeekPageTopIndex(1), 3);
  EXPECT_EQ(scenario.SeekPageTopIndex(2), 6);
  EXPECT_TRUE(errors.empty());
  // Page 3 would start at 10, past the last command. The answer is then 0, the same as for page 0,
  // and only the logged error tells the two apart.
  EXPECT_EQ(scenario.SeekPageTopIndex(3), 0);
  // Backgrounds alone never end a page, so even page 0 is reported as not found.
  OrinScenarioData backgrounds("bg", OrinCsvData("BG,a\nBG,b\n"));
  EXPECT_EQ(backgrounds.SeekPageTopIndex(0), 0);
  engine::Console::SetSink({});
  EXPECT_EQ(errors, (std::vector<std::string>{"page :3", "page :0"}));
}

TEST(OrinScenarioDataTest, PageInfoHoldsTheLastSceneSettingsUpToThePagesEnd) {
  OrinScenarioData scenario("s", OrinCsvData(kTenCommands));
  auto names = [&](int page) {
    // The lookup gets the top of a page but takes in commands up to that page's end, as well as
    // those of earlier pages.
    OrinPageInfo info = scenario.SeekPageInfo(scenario.SeekPageTopIndex(page));
    auto name = [](const OrinCommand* command) {
      return command ? dynamic_cast<const OrinCommandWithFile&>(*command).Name() : std::string("-");
    };
    return name(info.CommandBg()) + name(info.CommandBgm());
  };
  // Page 0 has background a and music m. Page 1 replaces a with b and keeps m; page 2 keeps b and
  // changes the music to n.
  EXPECT_EQ(names(0), "am");
  EXPECT_EQ(names(1), "bm");
  EXPECT_EQ(names(2), "bn");
  OrinScenarioData plain("t", OrinCsvData("TEXT,,,,,,only\n"));
  OrinPageInfo none = plain.SeekPageInfo(0);
  EXPECT_EQ(none.CommandBg(), nullptr);
  EXPECT_EQ(none.CommandBgm(), nullptr);
  // With neither a background nor music there is nothing to wait for, so loading counts as ended.
  EXPECT_TRUE(none.IsLoadEnd());
}

}  // namespace
