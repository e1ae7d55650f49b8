// The bookmark tour of examples/ as a user would see it end: the set bookmarked on the
// way is back on the table, first in the bookmarks, with its rolls in the history.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/ScriptRunFixture.h"

namespace {

class BookmarkTourTest : public ScriptRunFixture {
 protected:
  // The base runs first because the scratch folder belongs to it, and the old directory is saved
  // before the switch so that TearDown can return to it.
  void SetUp() override {
    ScriptRunFixture::SetUp();
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);  // the tour writes under out/
  }
  // The working directory is shared by the whole process, so it is put back before the base tears
  // down and before another test relies on a relative path.
  void TearDown() override {
    std::filesystem::current_path(previous);
    ScriptRunFixture::TearDown();
  }
  static std::string Example(const char* name) {
    const char* source = std::getenv("DICE_SOURCE_DIR");
    // A file that cannot be opened gives an empty string, which the test's first assertion turns
    // into a failure.
    std::ifstream in(std::filesystem::path(source ? source : ".") / "examples" / name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path previous;
};

TEST_F(BookmarkTourTest, TheBookmarkedSetIsReopenedFromTheStrip) {
  std::string tour = Example("bookmarks.txt");
  ASSERT_FALSE(tour.empty());
  ASSERT_EQ(RunScript(tour), 0) << err.str();
  nlohmann::json state = ReadDump("out/bookmarks.json");
  const std::string threeDice = "ID_DiceListD05010D12140D20020";
  ASSERT_EQ(state["bookmarks"].size(), 3u);
  EXPECT_EQ(state["bookmarks"][0]["id"], threeDice) << "added, then opened: first";
  EXPECT_EQ(state["bookmarks"][0]["name"], "1D4 +1D8 +1D20");
  EXPECT_EQ(state["bookmarks"][1]["name"], "D100");
  EXPECT_EQ(state["bookmarks"][2]["name"], "2D6");
  ASSERT_EQ(state["dice"].size(), 3u);
  // The dice run from the largest down, while the set's name lists the smallest first.
  EXPECT_EQ(state["dice"][0]["type"], "d20");
  EXPECT_EQ(state["dice"][1]["type"], "d8");
  EXPECT_EQ(state["dice"][2]["type"], "d4");
  EXPECT_EQ(state["favorite"], "on");
  // The newest result comes first, so the reopened set is entry 0 and the 2D12 rolled before it is
  // entry 1; five is only a lower bound.
  ASSERT_GE(state["history"].size(), 5u);
  EXPECT_EQ(state["history"][0]["name"], "1D4 +1D8 +1D20") << "the reopened set's first result";
  EXPECT_EQ(state["history"][0]["total"], state["total"]);
  EXPECT_EQ(state["history"][1]["name"], "2D12");
  EXPECT_TRUE(std::filesystem::exists(folder / "out" / "bookmarks-history.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "out" / "bookmarks-strip.png"));
}

}  // namespace
