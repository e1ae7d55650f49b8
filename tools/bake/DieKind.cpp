/*
 * Holds one table of directions per die kind and looks it up by kind. A direction's position is
 * its number less one, and DieModel numbers the faces in this order, so reordering a table
 * renumbers the die. DieModel fits an ideal solid to the directions, so they need only be close.
 * The face count is the table's size.
 */
#include "tools/bake/DieKind.h"

#include <stdexcept>

namespace {

// DieModel negates these to get the face opposite each vertex.
const std::vector<Vec3> kD4 = {{0.81, 0.47, -0.33}, {0, -0.94, -0.33}, {-0.81, 0.47, -0.33}, {0, 0, 0.99}};

// Opposite faces add up to 7: 1 looks along +z and 6 along -z.
const std::vector<Vec3> kD6 = {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}};

const std::vector<Vec3> kD8 = {{0, -0.8, 0.5}, {0.8, 0, -0.5}, {0.8, 0, 0.5},   {0, -0.8, -0.5},
                               {0, 0.8, 0.5},  {-0.8, 0, -0.5}, {-0.8, 0, 0.5}, {0, 0.8, -0.5}};

// Odd numbers lie on the +z side and even ones on the -z side. Opposite faces add up to 9 when ten
// counts as 0, as with 9 and 10.
const std::vector<Vec3> kD10 = {{0.4, -0.7, 0.7},  {0.4, 0.7, -0.7}, {-0.7, 0.2, 0.7}, {0, -0.7, -0.7},
                                {0, 0.7, 0.7},     {0.7, -0.2, -0.7}, {-0.4, -0.7, 0.7}, {-0.4, 0.7, -0.7},
                                {0.7, 0.2, 0.7},   {-0.7, -0.2, -0.7}};

const std::vector<Vec3> kD12 = {{0, 0, -0.9},      {-0.8, 0.2, -0.45}, {0.5, 0.7, 0.4},    {0, 0.9, -0.45},
                                {0.5, -0.7, -0.45}, {0.8, 0.2, -0.45},  {-0.8, -0.2, 0.45}, {-0.5, 0.7, 0.45},
                                {0, -0.9, 0.45},   {-0.5, -0.7, -0.45}, {0.8, -0.2, 0.45},  {0, 0, 0.9}};

// Opposite faces add up to 21, though their vectors mirror each other only roughly, as 1 and 20
// show.
const std::vector<Vec3> kD20 = {
    {0, -0.97, 0.2},      {0, 0.59, -0.8},    {0.55, -0.19, 0.79}, {-0.9, 0.35, -0.17}, {-0.29, -0.55, -0.75},
    {-0.35, 0.48, 0.79},  {0.55, -0.75, -0.17}, {0.6, 0.77, 0.16},  {-0.55, -0.15, 0.75}, {0.9, 0.35, -0.14},
    {-0.9, -0.35, 0.21},  {0.62, 0.16, -0.765}, {-0.55, -0.83, -0.13}, {-0.55, 0.81, 0.15}, {0.42, -0.46, -0.75},
    {0.35, 0.48, 0.8},    {0.94, -0.29, 0.14}, {-0.55, 0.15, -0.81}, {0, -0.55, 0.81},    {0, 1, -0.2}};

}  // namespace

const std::array<DieKind, 6>& DieKinds::All() {
  static const std::array<DieKind, 6> kinds = {DieKind::d4, DieKind::d6, DieKind::d8,
                                               DieKind::d10, DieKind::d12, DieKind::d20};
  return kinds;
}

std::string_view DieKinds::Name(DieKind kind) {
  switch (kind) {
    case DieKind::d4: return "d4";
    case DieKind::d6: return "d6";
    case DieKind::d8: return "d8";
    case DieKind::d10: return "d10";
    case DieKind::d12: return "d12";
    case DieKind::d20: return "d20";
  }
  // Reached only by a value outside the enum.
  throw std::invalid_argument("unknown die kind");
}

int DieKinds::FaceCount(DieKind kind) { return static_cast<int>(ReadDirections(kind).size()); }

const std::vector<Vec3>& DieKinds::ReadDirections(DieKind kind) {
  switch (kind) {
    case DieKind::d4: return kD4;
    case DieKind::d6: return kD6;
    case DieKind::d8: return kD8;
    case DieKind::d10: return kD10;
    case DieKind::d12: return kD12;
    case DieKind::d20: return kD20;
  }
  throw std::invalid_argument("unknown die kind");
}
