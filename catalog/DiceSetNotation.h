#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/DiceResourceData.h"

// A set of dice as a user writes it, read the same way by dice-table (--set, the script's
// `set`) and dice-sim (--set): entries separated by commas or plus signs, blanks allowed
// around them, each [N]KIND[x10][:FINISH[:COLOR[:MARKING]]] in the catalog's enumerator
// texts with the defaults normal, white, number ("2d6+1d20", "2d6, d20:dia:black",
// "d10:normal:red:x10"; "d10x10" is the tens die, as "d10:normal:white:x10"). Only the looks
// the picker offers are accepted. An empty entry ("2d6+", "d6,,d8") is refused.
class DiceSetNotation {
 public:
  // The dice, or nullopt with the reason in `error` (naming the entry); at most maxDice.
  static std::optional<std::vector<DiceResourceData>> Parse(std::string_view text, int maxDice, std::string& error);
  // Every die in full (KIND:FINISH:COLOR:MARKING), separated by ", "; Parse reads it back.
  static std::string Format(const std::vector<DiceResourceData>& dice);
};
