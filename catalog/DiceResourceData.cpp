/*
 * Turns the four enumerators of a catalog entry into texts, sprite names and icon colours. The
 * ToString overloads read one text table per enumeration, and the two name methods join those
 * texts, so the order and spelling of a table must stay in step with the enumerators and with the
 * atlas. The colour methods look up colorTbl and color2Tbl by COLOR in the same way.
 */
#include "catalog/DiceResourceData.h"

namespace {

constexpr std::string_view kTypeTexts[] = {"d4", "d6", "d8", "d10", "d12", "d20"};
constexpr std::string_view kMatTypeTexts[] = {"normal", "dia"};
constexpr std::string_view kColorTexts[] = {"white", "red", "yellow", "green", "blue", "black"};
constexpr std::string_view kFontTypeTexts[] = {"number", "dots", "x10", "none"};

// The text of an enumerator; values outside the enumeration (never made by the catalog or
// the record readers) give the empty text rather than reading past the table.
template <std::size_t N, class Enum>
std::string_view TextOf(const std::string_view (&texts)[N], Enum value) {
  // A negative value becomes a very large std::size_t here, so the single comparison below refuses
  // both ends of the range.
  auto index = static_cast<std::size_t>(value);
  return index < N ? texts[index] : std::string_view();
}

constexpr float kLogIconPull = 0.2f;
constexpr float kClearIconAlpha = 0.5f;

}  // namespace

const std::array<engine::Color, DiceResourceData::kColorCount> DiceResourceData::colorTbl = {
    engine::Color(1, 1, 1, 1),
    engine::Color(1, 0, 0, 1),
    engine::Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1),
    engine::Color(0, 1, 0, 1),
    engine::Color(0, 0, 1, 1),
    engine::Color(0, 0, 0, 1),
};

const std::array<engine::Color, DiceResourceData::kColorCount> DiceResourceData::color2Tbl = {
    engine::Color(0, 0, 0, 1), engine::Color(0, 0, 0, 1), engine::Color(0, 0, 0, 1),
    engine::Color(0, 0, 0, 1), engine::Color(0, 0, 0, 1), engine::Color(1, 1, 1, 1),
};

std::string_view ToString(DiceResourceData::TYPE type) { return TextOf(kTypeTexts, type); }
std::string_view ToString(DiceResourceData::MAT_TYPE matType) { return TextOf(kMatTypeTexts, matType); }
std::string_view ToString(DiceResourceData::COLOR color) { return TextOf(kColorTexts, color); }
std::string_view ToString(DiceResourceData::FONT_TYPE fontType) { return TextOf(kFontTypeTexts, fontType); }

std::string DiceResourceData::GetIconName() const {
  std::string name(ToString(type));
  name.append(ToString(matType)).append(ToString(color)).append(ToString(fontType));
  return name;
}

std::string DiceResourceData::GetLogIconName() const { return std::string(ToString(type)) + "normalwhitenone"; }

engine::Color DiceResourceData::GetLogIconColor() const {
  // The modulo keeps the index inside both tables for a colour past the end: 7 would read as 1,
  // red.
  auto index = static_cast<std::size_t>(color) % kColorCount;
  engine::Color body = colorTbl[index];
  // Clear dice keep the plain body colour at half opacity; only opaque bodies are pulled towards
  // the second colour.
  if (matType == MAT_TYPE::dia) return engine::Color(body.r, body.g, body.b, kClearIconAlpha);
  engine::Color pull = color2Tbl[index];
  // Each channel goes a fifth of the way: red (1, 0, 0) towards black gives (0.8, 0, 0), black
  // towards white gives (0.2, 0.2, 0.2).
  return engine::Color(body.r + (pull.r - body.r) * kLogIconPull, body.g + (pull.g - body.g) * kLogIconPull,
                       body.b + (pull.b - body.b) * kLogIconPull, body.a + (pull.a - body.a) * kLogIconPull);
}

engine::Color DiceResourceData::GetLogIconFontColor() const {
  return IsLightBody(color) ? engine::Color(0, 0, 0, 1) : engine::Color(1, 1, 1, 1);
}
