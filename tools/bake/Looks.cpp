/*
 * Keeps the fixed tables of body colours, inks and markings, and builds texture paths from them.
 * The ink names tie the tables together: each colour names an ink that Inks() lists and InkColour
 * can turn into a colour. A new ink therefore has to be added to both of those functions.
 */
#include "tools/bake/Looks.h"

#include <stdexcept>

const std::vector<DieColour>& Looks::Colours() {
  // Built once on the first call, so the returned reference stays valid between calls.
  static const std::vector<DieColour> colours = {
      {"white", {0.94, 0.94, 0.92, 1}, {0.92, 0.95, 1.0, 0.28}, "black"},
      {"red", {0.80, 0.07, 0.08, 1}, {0.95, 0.10, 0.12, 0.40}, "white"},
      {"yellow", {0.98, 0.84, 0.06, 1}, {1.0, 0.88, 0.10, 0.40}, "black"},
      {"green", {0.04, 0.48, 0.16, 1}, {0.08, 0.66, 0.24, 0.40}, "white"},
      {"blue", {0.08, 0.24, 0.78, 1}, {0.15, 0.35, 1.0, 0.40}, "white"},
      {"black", {0.07, 0.07, 0.08, 1}, {0.10, 0.10, 0.12, 0.50}, "white"},
  };
  return colours;
}

std::string_view Looks::Name(Marking marking) {
  switch (marking) {
    case Marking::number: return "number";
    case Marking::dots: return "dots";
    case Marking::x10: return "x10";
  }
  // Reached only by a value outside the enumerators.
  throw std::invalid_argument("unknown marking");
}

std::vector<Marking> Looks::Markings(DieKind kind) {
  if (kind == DieKind::d6) return {Marking::number, Marking::dots};
  if (kind == DieKind::d10) return {Marking::number, Marking::x10};
  return {Marking::number};
}

const std::vector<std::string_view>& Looks::Inks() {
  static const std::vector<std::string_view> inks = {"black", "white"};
  return inks;
}

Rgba Looks::InkColour(std::string_view ink) {
  if (ink == "black") return {0.06, 0.06, 0.07, 1};
  if (ink == "white") return {1, 1, 1, 1};
  throw std::invalid_argument("unknown ink");
}

// The path carries no file extension; white pips end in "/dots-white".
std::string Looks::TexturePath(DieKind kind, Marking marking, std::string_view ink) {
  return "Textures/" + std::string(DieKinds::Name(kind)) + "/" + std::string(Name(marking)) + "-" + std::string(ink);
}
