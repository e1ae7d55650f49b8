/*
 * Builds each material as a small JSON object and writes it to its own file. VisitAll walks the
 * kinds, markings, colours and inks and hands every path and material to a visitor, and Bake
 * supplies the visitor that adds ".json" and writes. Materials refer to textures only by the path
 * from Looks::TexturePath, without checking that the picture exists.
 */
#include "tools/bake/MaterialBaker.h"

#include <functional>
#include <string>
#include <nlohmann/json.hpp>

#include "tools/bake/JsonNumber.h"
#include "tools/bake/Looks.h"

namespace {

constexpr double kOpaqueSmoothness = 0.65;
constexpr double kClearSmoothness = 0.85;
constexpr double kMarkingsSmoothness = 0.5;
constexpr double kBlankSmoothness = 0.4;

nlohmann::json Material(std::string_view shader, Rgba colour, double smoothness, const std::string& texture = "") {
  nlohmann::json material = {
      {"shader", shader},
      {"color", {JsonNumber::Round(colour.r), JsonNumber::Round(colour.g), JsonNumber::Round(colour.b), JsonNumber::Round(colour.a)}},
      {"smoothness", smoothness}};
  // Clear bodies and the blank material pass no texture, so they have no "texture" key at all.
  if (!texture.empty()) material["texture"] = texture;
  return material;
}

using Visitor = std::function<void(const std::string& path, const nlohmann::json& material)>;

void VisitAll(const Visitor& visit) {
  for (DieKind kind : DieKinds::All()) {
    const std::string kindName(DieKinds::Name(kind));
    for (Marking marking : Looks::Markings(kind)) {
      // Numerals are the unmarked case: a red body ends in "-red" with numerals and "-red-dots"
      // with pips.
      const std::string suffix = marking == Marking::number ? "" : "-" + std::string(Looks::Name(marking));
      for (const DieColour& colour : Looks::Colours()) {
        visit("Materials/" + kindName + "/" + kindName + "-" + std::string(colour.name) + suffix,
              Material("opaque", colour.opaqueBody, kOpaqueSmoothness, Looks::TexturePath(kind, marking, colour.ink)));
      }
      // Markings of clear dice depend on the ink, not the body colour, so one material per ink is
      // enough. The marking's name is always written out here, even "number".
      for (std::string_view ink : Looks::Inks()) {
        visit("Materials/font/" + kindName + "-" + std::string(Looks::Name(marking)) + "-" + std::string(ink),
              Material("markings", {1, 1, 1, 1}, kMarkingsSmoothness, Looks::TexturePath(kind, marking, ink)));
      }
    }
  }
  // Clear bodies carry no marks, so one per colour serves every kind.
  for (const DieColour& colour : Looks::Colours())
    visit("Materials/dia/dia-" + std::string(colour.name), Material("transparent", colour.clearBody, kClearSmoothness));
  visit("Materials/diffuse", Material("opaque", {1, 1, 1, 1}, kBlankSmoothness));
}

}  // namespace

void MaterialBaker::Bake(const OutputTree& out) {
  VisitAll([&](const std::string& path, const nlohmann::json& material) { out.WriteText(path + ".json", material.dump(2) + "\n"); });
}
