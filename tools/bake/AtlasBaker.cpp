/*
 * Packs the sprites once and writes both the picture and the table from the same placements, so
 * the rectangles match the pixels.
 */
#include "tools/bake/AtlasBaker.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/bake/AtlasPacker.h"

void AtlasBaker::Bake(const std::vector<Sprite>& sprites, const OutputTree& out) {
  const AtlasPacker packer(sprites);
  nlohmann::json table = nlohmann::json::object();
  for (const AtlasPacker::Placement& p : packer.placements()) {
    // Names are the keys of the table: a duplicate would replace the earlier rectangle, so the
    // bake stops before either file is written.
    if (table.contains(p.sprite->name)) throw std::runtime_error("atlas: two sprites named " + p.sprite->name);
    table[p.sprite->name] = {{"x", p.x},
                             {"y", p.y},
                             {"w", p.sprite->picture.width()},
                             {"h", p.sprite->picture.height()},
                             {"border", p.sprite->border}};
  }
  out.WriteBytes("Atlas/ui.png", packer.Compose().EncodePng());
  out.WriteText("Atlas/ui.json", nlohmann::json{{"sprites", table}}.dump(1) + "\n");
}
