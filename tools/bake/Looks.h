#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/bake/DieKind.h"
#include "tools/bake/Rgba.h"

// What the dice look like: the catalog's colours and markings by their names, the body
// colours and the ink that stands out on each.
enum class Marking { number, dots, x10 };

struct DieColour {
  std::string_view name;  // catalog colour name
  Rgba opaqueBody;
  Rgba clearBody;
  std::string_view ink;  // "black" on light bodies, "white" on dark ones, opaque or clear
};

class Looks {
 public:
  static const std::vector<DieColour>& Colours();
  static std::string_view Name(Marking marking);
  // The markings the catalog offers for a kind: numerals for all, pips for d6, tens for d10.
  static std::vector<Marking> Markings(DieKind kind);
  static const std::vector<std::string_view>& Inks();
  static Rgba InkColour(std::string_view ink);
  static std::string TexturePath(DieKind kind, Marking marking, std::string_view ink);
};
