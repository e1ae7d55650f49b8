/*
 * Checks CSV parsing, key lookup per language and the mapping from short codes to language names.
 * The tables and the current language are static state shared by the whole process, so the fixture
 * empties them around each of its tests. Most tests load small tables from strings; one reads the
 * repository's own localization folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/ui/Localization.h"

namespace {

// The repository root; ctest gives it to every test.
std::filesystem::path SourceDir() {
  const char* root = std::getenv("DICE_SOURCE_DIR");
  // The fallback works when the test is started by hand from the repository root.
  return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

using engine::Localization;

class LocalizationTest : public ::testing::Test {
 protected:
  // Clearing before as well as after keeps a test independent of tables loaded by code outside
  // this fixture.
  void SetUp() override { Localization::Clear(); }
  void TearDown() override { Localization::Clear(); }
};

TEST_F(LocalizationTest, ParsesQuotedCellsWithCommasQuotesAndLineBreaks) {
  auto rows = Localization::ParseCsv("KEY,Text\r\nA,\"one, two\"\nB,\"say \"\"hi\"\"\"\nC,\"line 1\nline 2\"\n\n");
  // The header plus three records: the line break inside quotes belongs to its cell, and the empty
  // line at the end adds no row.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1][1], "one, two");
  EXPECT_EQ(rows[2][1], "say \"hi\"");
  EXPECT_EQ(rows[3][1], "line 1\nline 2");
}

TEST_F(LocalizationTest, LooksUpByKeyInTheCurrentLanguage) {
  Localization::LoadCsv("English", "KEY,Text\nYES,Yes\n");
  Localization::LoadCsv("Japanese", "KEY,Text\nYES,はい\n");
  EXPECT_EQ(Localization::language(), "English");  // the first table loaded
  EXPECT_EQ(Localization::Get("YES"), "Yes");
  EXPECT_TRUE(Localization::SetLanguage("Japanese"));
  EXPECT_EQ(Localization::Get("YES"), "はい");
}

TEST_F(LocalizationTest, MissingKeyShowsTheKeyAndUnknownLanguageIsRefused) {
  Localization::LoadCsv("English", "KEY,Text\nYES,Yes\nBROKEN\n");
  EXPECT_EQ(Localization::Get("NO"), "NO");
  // The row has a key but no text cell, so it creates no entry at all.
  EXPECT_FALSE(Localization::Has("BROKEN"));
  EXPECT_FALSE(Localization::SetLanguage("Klingon"));
  // A refused language leaves the current one in force.
  EXPECT_EQ(Localization::language(), "English");
}

TEST_F(LocalizationTest, LoadsOneTablePerFileOfAFolder) {
  Localization::LoadDirectory(SourceDir() / "assets/localization");
  auto names = Localization::languages();
  EXPECT_NE(std::find(names.begin(), names.end(), "Japanese"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "English"), names.end());
  ASSERT_TRUE(Localization::SetLanguage("Japanese"));
  EXPECT_EQ(Localization::Get("NO"), "いいえ");
}

TEST(LocalizationCodeTest, MapsCommandLineCodesToLanguageNames) {
  EXPECT_EQ(Localization::LanguageForCode("ja"), "Japanese");
  EXPECT_EQ(Localization::LanguageForCode("en"), "English");
  // An unknown code gives an empty name rather than a default language.
  EXPECT_EQ(Localization::LanguageForCode("xx"), "");
}

}  // namespace
