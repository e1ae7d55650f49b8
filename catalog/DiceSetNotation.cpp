/*
 * Reads a typed set of dice into catalog entries and writes entries back as text. Parse cuts the
 * text at commas and plus signs; ParseEntry cuts each part at colons, fills in the defaults,
 * matches the words against the enumerator texts and adds the dice to one list that grows across
 * the entries. A refusal travels as its message, with the empty text meaning success, and the
 * first one ends the reading.
 */
#include "catalog/DiceSetNotation.h"

#include <algorithm>
#include <charconv>

#include "catalog/DiceResourceManager.h"

namespace {

using Data = DiceResourceData;

// The whole text has to be a number: 2x stops before the end and is refused, as is a number too
// large for int. A minus sign gets through, so ParseEntry tests for values below 1 itself.
std::optional<int> ParseCount(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Needs enumerators numbered from 0 to Count - 1. The comparison is exact, so Red does not match
// red.
template <class Enum, int Count>
std::optional<Enum> EnumFromText(std::string_view text) {
  for (int value = 0; value < Count; ++value) {
    if (ToString(static_cast<Enum>(value)) == text) return static_cast<Enum>(value);
  }
  return std::nullopt;
}

// Empty parts are kept: d6,,d8 gives three parts and an empty text gives one, which is how Parse
// comes to see and refuse them. The parts are views into the given text and must not outlive it.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find_first_of(separators, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  // Without this exit a text of blanks would call substr with npos, which throws.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool InCatalog(const Data& entry) {
  std::vector<Data> offered = DiceResourceManager::CrateDiceDataArray(entry.type);
  return std::find(offered.begin(), offered.end(), entry) != offered.end();
}

// before + value + after, built by appending (GCC 12 misreads the inlined `"..." + string`
// as an overlapping copy under -O2 and -Werror=restrict).
std::string Message(std::string_view before, std::string_view value, std::string_view after) {
  std::string text;
  text.reserve(before.size() + value.size() + after.size());
  return text.append(before).append(value).append(after);
}

// One entry: [N]KIND[x10][:FINISH[:COLOR[:MARKING]]]; the text explains a refusal.
std::string ParseEntry(std::string_view text, int maxDice, std::vector<Data>& dice) {
  std::vector<std::string_view> fields = SplitAt(text, ":");
  if (fields.size() > 4) return Message("'", text, "' has more than KIND:FINISH:COLOR:MARKING");
  std::string_view kind = fields[0];
  std::size_t d = kind.find_first_of("dD");
  int count = 1;
  // In 2d6 the d stands at 1, so the count is 2 and the kind d6. A kind without a d, the empty one
  // included, is refused here, so lowerKind[0] below has a character to write to.
  if (d != 0) {
    auto parsed = d == std::string_view::npos ? std::nullopt : ParseCount(kind.substr(0, d));
    if (!parsed || *parsed < 1) return Message("'", kind, "' is not a kind such as d6 or 2d6");
    count = *parsed;
    kind = kind.substr(d);
  }
  std::string lowerKind(kind);
  // Only the first letter is folded: D10x10 is understood, d10X10 is not.
  lowerKind[0] = 'd';
  bool tensShorthand = lowerKind == "d10x10";
  if (tensShorthand) lowerKind = "d10";
  auto type = EnumFromText<Data::TYPE, Data::kTypeCount>(lowerKind);
  if (!type) return Message("unknown kind '", kind, "' (d4, d6, d8, d10, d12, d20, d10x10)");
  auto finish = fields.size() > 1 ? EnumFromText<Data::MAT_TYPE, Data::kMatTypeCount>(fields[1]) : Data::MAT_TYPE::normal;
  if (!finish) return Message("unknown finish '", fields[1], "' (normal, dia)");
  auto color = fields.size() > 2 ? EnumFromText<Data::COLOR, Data::kColorCount>(fields[2]) : Data::COLOR::white;
  if (!color) return Message("unknown colour '", fields[2], "' (white, red, yellow, green, blue, black)");
  auto defaultMarking = tensShorthand ? Data::FONT_TYPE::x10 : Data::FONT_TYPE::number;
  auto marking = fields.size() > 3 ? EnumFromText<Data::FONT_TYPE, Data::kFontTypeCount>(fields[3]) : defaultMarking;
  if (!marking) return Message("unknown marking '", fields[3], "' (number, dots, x10)");
  if (tensShorthand && *marking != Data::FONT_TYPE::x10) return Message("'", text, "' is a tens die with another marking");
  Data entry(*type, *finish, *color, *marking);
  if (!InCatalog(entry)) return Message("'", text, "' is not a die of the catalog");
  // Compares with the room left instead of adding, so a count near the int limit cannot overflow:
  // with maxDice 10 and 8 dice read, 2d6 fits and 3d6 is refused before anything is inserted.
  if (count > maxDice - static_cast<int>(dice.size())) return Message("more than ", std::to_string(maxDice), " dice");
  dice.insert(dice.end(), static_cast<std::size_t>(count), entry);
  return "";
}

}  // namespace

std::optional<std::vector<DiceResourceData>> DiceSetNotation::Parse(std::string_view text, int maxDice,
                                                                    std::string& error) {
  std::vector<Data> dice;
  for (std::string_view entry : SplitAt(text, ",+")) {
    entry = TrimBlanks(entry);
    if (entry.empty()) {
      error = Message("an empty entry in '", text, "'");
      return std::nullopt;
    }
    error = ParseEntry(entry, maxDice, dice);
    if (!error.empty()) return std::nullopt;
  }
  return dice;
}

// Repeats equal dice one by one instead of writing a count, which keeps the order of the list. An
// empty list gives an empty text, which Parse refuses.
std::string DiceSetNotation::Format(const std::vector<DiceResourceData>& dice) {
  std::string text;
  for (const Data& entry : dice) {
    if (!text.empty()) text += ", ";
    text.append(ToString(entry.type)).append(":").append(ToString(entry.matType)).append(":");
    text.append(ToString(entry.color)).append(":").append(ToString(entry.fontType));
  }
  return text;
}
