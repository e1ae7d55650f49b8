/*
 * Checks what a single die entry derives from its type, finish, colour and marking: icon names,
 * the tests for tens and units dice, and the colours used in the history. The entries are built on
 * the spot and share no state, so the tests can run in any order.
 */
#include "catalog/DiceResourceData.h"

#include <gtest/gtest.h>

namespace {

using TYPE = DiceResourceData::TYPE;
using MAT_TYPE = DiceResourceData::MAT_TYPE;
using COLOR = DiceResourceData::COLOR;
using FONT_TYPE = DiceResourceData::FONT_TYPE;

// Values such as 0.8 x 235 / 255 are rounded in floating point, so each channel is compared within
// a small tolerance.
void ExpectColor(engine::Color actual, engine::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f);
  EXPECT_NEAR(actual.g, expected.g, 1e-6f);
  EXPECT_NEAR(actual.b, expected.b, 1e-6f);
  EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(DiceResourceDataTest, IconNamesJoinTheEnumeratorTexts) {
  EXPECT_EQ(DiceResourceData(TYPE::d6, MAT_TYPE::dia, COLOR::white, FONT_TYPE::dots).GetIconName(), "d6diawhitedots");
  EXPECT_EQ(DiceResourceData(TYPE::d10, MAT_TYPE::normal, COLOR::red, FONT_TYPE::x10).GetIconName(), "d10normalredx10");
  // The history's icon name keeps only the type; finish, colour and marking are replaced by fixed
  // texts, whatever the entry has.
  EXPECT_EQ(DiceResourceData(TYPE::d20, MAT_TYPE::dia, COLOR::yellow, FONT_TYPE::number).GetLogIconName(),
            "d20normalwhitenone");
  EXPECT_EQ(ToString(TYPE::d12), "d12");
  EXPECT_EQ(ToString(COLOR::black), "black");
  EXPECT_EQ(ToString(FONT_TYPE::none), "none");
  EXPECT_EQ(ToString(MAT_TYPE::normal), "normal");
}

TEST(DiceResourceDataTest, PercentAndTenSidedDiceAreToldApart) {
  struct Case {
    TYPE type;
    FONT_TYPE font;
    bool percent;
    bool d10;
  };
  // Both answers need a d10, and the marking then decides between them. A d10 without a marking is
  // neither, so one answer cannot be taken as the opposite of the other.
  const Case cases[] = {
      {TYPE::d10, FONT_TYPE::x10, true, false},
      {TYPE::d10, FONT_TYPE::number, false, true},
      {TYPE::d10, FONT_TYPE::none, false, false},
      {TYPE::d6, FONT_TYPE::x10, false, false},
      {TYPE::d6, FONT_TYPE::number, false, false},
  };
  for (const Case& c : cases) {
    DiceResourceData data(c.type, MAT_TYPE::dia, COLOR::blue, c.font);
    EXPECT_EQ(data.IsPercentDice(), c.percent) << ToString(c.type) << ToString(c.font);
    EXPECT_EQ(data.IsD10(), c.d10) << ToString(c.type) << ToString(c.font);
  }
}

TEST(DiceResourceDataTest, HistoryIconColours) {
  auto entry = [](MAT_TYPE mat, COLOR color) { return DiceResourceData(TYPE::d6, mat, color, FONT_TYPE::number); };
  // With the normal finish a full channel becomes 0.8, and black is lifted to 0.2 so that it is a
  // dark grey. The dia finish keeps the full channel but is half transparent, as the green below
  // shows.
  ExpectColor(entry(MAT_TYPE::normal, COLOR::white).GetLogIconColor(), engine::Color(0.8f, 0.8f, 0.8f, 1));
  ExpectColor(entry(MAT_TYPE::normal, COLOR::black).GetLogIconColor(), engine::Color(0.2f, 0.2f, 0.2f, 1));
  ExpectColor(entry(MAT_TYPE::normal, COLOR::red).GetLogIconColor(), engine::Color(0.8f, 0, 0, 1));
  ExpectColor(entry(MAT_TYPE::normal, COLOR::yellow).GetLogIconColor(),
              engine::Color(0.8f, 0.8f * 235 / 255, 0.8f * 4 / 255, 1));
  ExpectColor(entry(MAT_TYPE::dia, COLOR::green).GetLogIconColor(), engine::Color(0, 1, 0, 0.5f));
  const engine::Color black(0, 0, 0, 1);
  const engine::Color white(1, 1, 1, 1);
  for (MAT_TYPE mat : {MAT_TYPE::normal, MAT_TYPE::dia}) {
    for (COLOR color : {COLOR::white, COLOR::red, COLOR::yellow, COLOR::green, COLOR::blue, COLOR::black}) {
      // The text on the icon is black on the two light colours and white on the other four, with
      // either finish.
      bool light = color == COLOR::white || color == COLOR::yellow;
      ExpectColor(entry(mat, color).GetLogIconFontColor(), light ? black : white);
    }
  }
}

}  // namespace
