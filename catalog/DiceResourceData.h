#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

// A catalog entry: the identity of one die (kind, body finish, body colour, markings).
// A plain value, never changed after construction; paths and sprite names are built from
// the texts of its enumerators, and the dice-set records store their numbers.
class DiceResourceData {
 public:
  enum class TYPE : int { d4 = 0, d6 = 1, d8 = 2, d10 = 3, d12 = 4, d20 = 5 };
  enum class MAT_TYPE : int { normal = 0, dia = 1 };
  enum class COLOR : int { white = 0, red = 1, yellow = 2, green = 3, blue = 4, black = 5 };
  enum class FONT_TYPE : int { number = 0, dots = 1, x10 = 2, none = 3 };

  static constexpr int kTypeCount = 6;
  static constexpr int kMatTypeCount = 2;
  static constexpr int kColorCount = 6;
  static constexpr int kFontTypeCount = 4;

  // Body colours and the colours the history icons are pulled towards, by COLOR.
  static const std::array<engine::Color, kColorCount> colorTbl;
  static const std::array<engine::Color, kColorCount> color2Tbl;

  DiceResourceData(TYPE typeValue, MAT_TYPE matTypeValue, COLOR colorValue, FONT_TYPE fontTypeValue)
      : type(typeValue), matType(matTypeValue), color(colorValue), fontType(fontTypeValue) {}

  // The tens die of a percentile pair.
  bool IsPercentDice() const { return type == TYPE::d10 && fontType == FONT_TYPE::x10; }
  // A ten-sided die with numerals.
  bool IsD10() const { return type == TYPE::d10 && fontType == FONT_TYPE::number; }
  // The atlas sprite of the entry's icon, e.g. d6diawhitedots.
  std::string GetIconName() const;
  // The blank outline of the kind shown in the history, e.g. d20normalwhitenone.
  std::string GetLogIconName() const;
  engine::Color GetLogIconColor() const;
  engine::Color GetLogIconFontColor() const;
  // White and yellow bodies carry dark markings, the others light ones: on the table, in the
  // history icons and on clear dice alike.
  static bool IsLightBody(COLOR color) { return color == COLOR::white || color == COLOR::yellow; }

  bool operator==(const DiceResourceData&) const = default;

  TYPE type;
  MAT_TYPE matType;
  COLOR color;
  FONT_TYPE fontType;
};

// The enumerator texts, exactly as named (d10, dia, yellow, x10).
std::string_view ToString(DiceResourceData::TYPE type);
std::string_view ToString(DiceResourceData::MAT_TYPE matType);
std::string_view ToString(DiceResourceData::COLOR color);
std::string_view ToString(DiceResourceData::FONT_TYPE fontType);
