/*
 * Turns a set such as "2d6+1d20" into one DiceResourceData per die. ParseSetNotation cuts the text
 * at each '+' and hands the pieces in order to AppendPart, which reads a piece from left to right
 * and adds its dice to the one shared vector. The size limit is therefore tested against the whole
 * set so far, not against a single piece.
 */
#include "SetNotation.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace {

using TYPE = DiceResourceData::TYPE;

constexpr int kMaxDice = 1000;

TYPE KindOfFaces(int faces, const std::string& part) {
  switch (faces) {
    case 4:
      return TYPE::d4;
    case 6:
      return TYPE::d6;
    case 8:
      return TYPE::d8;
    case 10:
      return TYPE::d10;
    case 12:
      return TYPE::d12;
    case 20:
      return TYPE::d20;
    default:
      throw std::invalid_argument("no die with " + std::to_string(faces) + " faces in \"" + part + "\"");
  }
}

// Moves `at` past the digits and returns their value, or returns -1 with `at` unmoved when there
// are none. That lets AppendPart tell "d6" (no count, taken as 1) from "0d6" (a count of 0,
// refused).
int ReadNumber(const std::string& part, std::size_t& at) {
  std::size_t start = at;
  while (at < part.size() && std::isdigit(static_cast<unsigned char>(part[at]))) ++at;
  if (at == start) return -1;
  // Four digits at most, so the value cannot exceed 9999 and std::stoi cannot overflow.
  if (at - start > 4) throw std::invalid_argument("number too large in \"" + part + "\"");
  return std::stoi(part.substr(start, at - start));
}

void AppendPart(const std::string& part, std::vector<DiceResourceData>& dice) {
  std::size_t at = 0;
  int count = ReadNumber(part, at);
  if (count < 0) count = 1;
  if (at >= part.size() || (part[at] != 'd' && part[at] != 'D')) {
    throw std::invalid_argument("expected COUNTdFACES in \"" + part + "\"");
  }
  ++at;
  int faces = ReadNumber(part, at);
  if (faces < 0) throw std::invalid_argument("missing the number of faces in \"" + part + "\"");
  TYPE type = KindOfFaces(faces, part);
  std::string rest = part.substr(at);
  bool tens = rest == "x10";
  // Only a d10 may carry "x10", and nothing else may follow the faces: "d6x10" and "d20 " both
  // throw.
  if (!rest.empty() && !(tens && type == TYPE::d10)) throw std::invalid_argument("cannot read \"" + part + "\"");
  auto font = tens ? DiceResourceData::FONT_TYPE::x10
                   : (type == TYPE::d6 ? DiceResourceData::FONT_TYPE::dots : DiceResourceData::FONT_TYPE::number);
  // Tested before any die is added: with 990 dice already read, "20d6" would make 1010 and throws.
  if (count < 1 || dice.size() + static_cast<std::size_t>(count) > kMaxDice) {
    throw std::invalid_argument("between 1 and " + std::to_string(kMaxDice) + " dice, please");
  }
  for (int i = 0; i < count; ++i) {
    dice.emplace_back(type, DiceResourceData::MAT_TYPE::normal, DiceResourceData::COLOR::white, font);
  }
}

}  // namespace

std::vector<DiceResourceData> ParseSetNotation(const std::string& text) {
  std::vector<DiceResourceData> dice;
  std::stringstream parts(text);
  std::string part;
  while (std::getline(parts, part, '+')) {
    if (part.empty()) throw std::invalid_argument("empty part in \"" + text + "\"");
    AppendPart(part, dice);
  }
  if (dice.empty()) throw std::invalid_argument("no dice in \"" + text + "\"");
  return dice;
}
