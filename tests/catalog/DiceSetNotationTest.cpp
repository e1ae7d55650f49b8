// The dice notation both programs read: counts, kinds, looks, both separators, refusals.
#include "catalog/DiceSetNotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Data = DiceResourceData;
using List = std::vector<Data>;

// These four have the look a kind gets when the notation names none: normal, white and numbers, or
// x10 for the tens die.
const Data kD6{Data::TYPE::d6, Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::number};
const Data kD20{Data::TYPE::d20, Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::number};
const Data kTens{Data::TYPE::d10, Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::x10};
const Data kD10{Data::TYPE::d10, Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::number};

// Parses a text that has to be valid, with at most 100 dice. A refusal is reported with its
// message, and an empty list is returned so that the caller can go on comparing without touching
// an empty optional.
List Parsed(const char* text) {
  std::string error;
  auto dice = DiceSetNotation::Parse(text, 100, error);
  EXPECT_TRUE(dice) << text << ": " << error;
  return dice.value_or(List{});
}

TEST(DiceSetNotationTest, ReadsCountsKindsAndDefaultLooks) {
  // A count repeats its entry in place, so 2d6 gives the first two dice; without a count there is
  // one. Spaces around a comma are ignored, and fields missing at the end take their defaults:
  // d20:dia:black gets numbers.
  EXPECT_EQ(Parsed("2d6:normal:white:dots, d20:dia:black ,d10:normal:red:x10,d8"),
            (List{
                {Data::TYPE::d6, Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::dots},
                {Data::TYPE::d6, Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::dots},
                {Data::TYPE::d20, Data::MAT_TYPE::dia, Data::COLOR::black, Data::FONT_TYPE::number},
                {Data::TYPE::d10, Data::MAT_TYPE::normal, Data::COLOR::red, Data::FONT_TYPE::x10},
                {Data::TYPE::d8, Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::number},
            }));
}

TEST(DiceSetNotationTest, PlusAndCommaSeparateAlike) {
  const List expected{kD6, kD6, kD20};
  for (const char* text : {"2d6+1d20", "2d6, d20", "2d6 + d20", "2D6+1D20", "2d6,1d20"}) {
    EXPECT_EQ(Parsed(text), expected) << text;
  }
  // Here x10 belongs to the kind, so the tens die needs no further fields to be told from the
  // plain d10.
  EXPECT_EQ(Parsed("d10x10+d10"), (List{kTens, kD10}));
}

TEST(DiceSetNotationTest, FormatIsReadBackAsTheSameDice) {
  const List dice = Parsed("2d6:normal:white:dots, d20:dia:black, d10x10, d4:normal:green");
  // Format writes one entry per die with all four fields and no counts, so 2d6 comes out as two
  // entries. The tens die is written as a d10 with the marking x10, which Parse has to accept as
  // well as d10x10.
  EXPECT_EQ(DiceSetNotation::Format(dice),
            "d6:normal:white:dots, d6:normal:white:dots, d20:dia:black:number, d10:normal:white:x10, "
            "d4:normal:green:number");
  EXPECT_EQ(Parsed(DiceSetNotation::Format(dice).c_str()), dice);
  EXPECT_EQ(DiceSetNotation::Format({}), "");
}

struct BadDice {
  // Becomes part of the test's name, so GoogleTest needs it to be unique and without spaces or
  // punctuation.
  const char* name;
  const char* text;
  // A part of the message that names the wrong entry or the reason; the wording around it is not
  // compared.
  const char* mentions;
};

class DiceSetNotationRefusalTest : public ::testing::TestWithParam<BadDice> {};

TEST_P(DiceSetNotationRefusalTest, SaysWhichEntryIsWrong) {
  std::string error;
  EXPECT_FALSE(DiceSetNotation::Parse(GetParam().text, 100, error));
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// Some entries are wrong only in combination. A red d6 with x10 is made of known words, but no
// such die is in the catalog. 60 and 41 dice are each within the limit, but their sum of 101 is
// one too many. The count 99999999999 does not fit in 32 bits and has to be refused, not wrapped
// round to a smaller number.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiceSetNotationRefusalTest,
    ::testing::Values(BadDice{"Nothing", "", "empty entry"}, BadDice{"TwoCommas", "d6,,d8", "empty entry"},
                      BadDice{"TrailingPlus", "2d6+", "empty entry"}, BadDice{"LeadingPlus", "+d6", "empty entry"},
                      BadDice{"UnknownKind", "d7", "unknown kind 'd7'"}, BadDice{"NoDice", "0d6", "'0d6'"},
                      BadDice{"CountNotANumber", "xd6", "'xd6'"}, BadDice{"UnknownFinish", "d6:gold", "unknown finish 'gold'"},
                      BadDice{"UnknownColour", "d6:normal:pink", "unknown colour 'pink'"},
                      BadDice{"UnknownMarking", "d6:normal:red:roman", "unknown marking 'roman'"},
                      BadDice{"LookNotInTheCatalog", "d6:normal:red:x10", "not a die of the catalog"},
                      BadDice{"TensDieMarkedOtherwise", "d10x10:normal:red:number", "a tens die with another marking"},
                      BadDice{"FiveFields", "d6:normal:red:dots:big", "more than KIND:FINISH:COLOR:MARKING"},
                      BadDice{"MoreThanTheMost", "60d6,41d8", "more than 100 dice"},
                      BadDice{"CountTooLarge", "99999999999d6", "'99999999999d6'"}),
    [](const ::testing::TestParamInfo<BadDice>& param) { return std::string(param.param.name); });

}  // namespace
