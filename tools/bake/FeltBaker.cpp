#include "tools/bake/FeltBaker.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/bake/Canvas.h"
#include "tools/bake/JsonNumber.h"
#include "tools/bake/OutputTree.h"

namespace {

// A deep teal: a table cloth no die shares its colour with (the green and blue dice stand
// out from it by hue, the white, yellow and black ones by lightness).
constexpr Rgba kFelt{0.07, 0.31, 0.29, 1};
constexpr double kVignette = 0.32;

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

double Random(std::uint32_t x, std::uint32_t y, std::uint32_t seed) { return (Hash(x, y, seed) & 0xffffu) / 65535.0; }

// Value noise on a lattice of `cellsX` by `cellsY` per tile, wrapping at the tile's edges.
double TileNoise(double x, double y, int cellsX, int cellsY, std::uint32_t seed) {
  double fx = x * cellsX / FeltBaker::kSize, fy = y * cellsY / FeltBaker::kSize;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  double tx = fx - x0, ty = fy - y0;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto at = [&](int cx, int cy) {
    return Random(static_cast<std::uint32_t>((cx % cellsX + cellsX) % cellsX),
                  static_cast<std::uint32_t>((cy % cellsY + cellsY) % cellsY), seed);
  };
  double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

// Brightness of the cloth at a texel: a soft mottle, a finer fibre noise stretched a
// little along the weave, and a grain of single texels.
double Fibre(int x, int y) {
  double mottle = TileNoise(x, y, 8, 8, 1) - 0.5;
  double fibre = TileNoise(x, y, 64, 32, 2) - 0.5;
  double cross = TileNoise(x, y, 32, 64, 3) - 0.5;
  double grain = Random(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 4) - 0.5;
  return 1.0 + 0.05 * mottle + 0.07 * fibre + 0.05 * cross + 0.06 * grain;
}

}  // namespace

void FeltBaker::Bake(const OutputTree& out) {
  Canvas felt(kSize, kSize, kFelt);
  felt.Shade(0, 0, kSize, kSize, [](double x, double y) {
    double f = Fibre(static_cast<int>(x), static_cast<int>(y));
    return Rgba{kFelt.r * f, kFelt.g * f, kFelt.b * f, 1.0};
  });
  out.WriteBytes("Textures/felt.png", felt.EncodePng());
  nlohmann::json material = {{"shader", "opaque"},
                             {"color", {JsonNumber::Round(kFelt.r), JsonNumber::Round(kFelt.g), JsonNumber::Round(kFelt.b), 1}},
                             {"smoothness", 0.0},
                             {"vignette", kVignette},
                             {"texture", "Textures/felt"}};
  out.WriteText("Materials/felt.json", material.dump(2) + "\n");
}
