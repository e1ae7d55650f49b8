/*
 * Lays out the arena from a wanted width and depth. SetSize places the side mounts first, measures
 * the gap between the side walls with Inner, and sizes the ends, floor, ceiling and felt from it,
 * so the sides have to come first. A side wall's local x is read here but not written, while its
 * mount makes up for it.
 */
#include "dice/DiceArena.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Half the wall's height above the floor: where its centre stands inside its mount.
float WallCentreY(float height, float thickness) { return (height + thickness) * 0.5f; }

}  // namespace

float DiceArena::WallLocalX(const Side& side) const {
  return side.wall ? side.wall->transform().localPosition.x : 0.0f;
}

void DiceArena::SetSize(float width, float depth) {
  size_ = {width, depth};
  float t = wallThickness;
  // For a width of 10 and walls 1 thick the wall centres belong at 5.5, which puts the inner faces
  // at 5. A right wall standing at local x 0.2 gets its mount at 5.3, so the shift cancels out.
  float mountX = width * 0.5f + t * 0.5f;
  PlaceSide(left, -mountX - WallLocalX(left), depth);
  PlaceSide(right, mountX - WallLocalX(right), depth);
  // The ends reach across whatever the side walls stand at now.
  float between = Inner().width;
  float mountZ = depth * 0.5f + t * 0.5f;
  PlaceEnd(nearEnd, -mountZ, between, 1.0f);
  PlaceEnd(farEnd, mountZ, between, -1.0f);
  float outerWidth = between + 2.0f * t;
  float outerDepth = depth + 2.0f * t;
  if (floor) {
    // Half a thickness down puts the slab's top face at height 0.
    floor->center = {0.0f, -t * 0.5f, 0.0f};
    floor->size = {outerWidth, t, outerDepth};
  }
  if (ceiling) {
    ceiling->transform().localPosition = {0.0f, height + t * 0.5f, 0.0f};
    ceiling->size = {outerWidth, t, outerDepth};
  }
  ShapeFelt(between + 2.0f * rimWidth, depth + 2.0f * rimWidth);
}

void DiceArena::PlaceSide(Side& side, float mountX, float depth) {
  float t = wallThickness;
  float wallY = WallCentreY(height, t);
  float length = depth + 2.0f * t;
  if (side.mount) side.mount->transform().localPosition = {mountX, 0.0f, 0.0f};
  if (side.wall) {
    // Only y is written, to keep the local x that SetSize has just allowed for. With height 6 and
    // thickness 1 the wall is 7 tall around 3.5, so it also covers the ceiling's edge.
    side.wall->transform().localPosition.y = wallY;
    side.wall->size = {t, height + t, length};
  }
  // Towards the floor's centre from the wall: +x for the left wall.
  float inward = mountX < 0.0f ? 1.0f : -1.0f;
  if (side.skirt) {
    // Relative to the wall's centre; taking off wallY brings the skirt down to the floor, its top
    // at height 0. With the default sizes it is centred 0.8 inward and covers 0.5 to 1.1, starting
    // at the wall's inner face.
    side.skirt->transform().localPosition = {inward * (t + skirtWidth) * 0.5f, -t * 0.5f - wallY, 0.0f};
    side.skirt->size = {skirtWidth, t, depth};
  }
  if (side.rim) {
    // Centred 0.325 inward with the default sizes, the rim covers 0.15 to 0.5: it ends flush with
    // the inner face and takes no room from the floor.
    side.rim->transform().localPosition = {inward * (t - rimWidth) * 0.5f, rimHeight * 0.5f - wallY, 0.0f};
    side.rim->transform().localScale = {rimWidth, rimHeight, depth + 2.0f * rimWidth};
  }
}

void DiceArena::PlaceEnd(Side& end, float mountZ, float width, float inward) {
  float t = wallThickness;
  float wallY = WallCentreY(height, t);
  float length = width + 2.0f * t;
  if (end.mount) end.mount->transform().localPosition = {0.0f, 0.0f, mountZ};
  if (end.wall) {
    // Unlike a side wall, an end wall has its whole local place set, so a shift along x or z is
    // dropped.
    end.wall->transform().localPosition = {0.0f, wallY, 0.0f};
    end.wall->size = {length, height + t, t};
  }
  if (end.skirt) {
    end.skirt->transform().localPosition = {0.0f, -t * 0.5f - wallY, inward * (t + skirtWidth) * 0.5f};
    end.skirt->size = {width, t, skirtWidth};
  }
  if (end.rim) {
    end.rim->transform().localPosition = {0.0f, rimHeight * 0.5f - wallY, inward * (t - rimWidth) * 0.5f};
    end.rim->transform().localScale = {width + 2.0f * rimWidth, rimHeight, rimWidth};
  }
}

// The felt reaches under the rims and no further; its texture repeats at a fixed size on the table
// whatever the arena's size, so the weave looks the same for one die and for a hundred.
void DiceArena::ShapeFelt(float width, float depth) {
  if (!felt) return;
  if (!felt->mesh) felt->mesh = engine::Mesh::Quad(1.0f, 1.0f);
  engine::Mesh& mesh = *felt->mesh;
  float w = width * 0.5f;
  float h = depth * 0.5f;
  // A felt 7 wide with tiles of 2 shows 3.5 repeats; feltTileSize must not be zero.
  float u = width / feltTileSize;
  float v = depth / feltTileSize;
  mesh.positions = {{-w, -h, 0.0f}, {w, -h, 0.0f}, {w, h, 0.0f}, {-w, h, 0.0f}};
  mesh.uvs = {{0.0f, 0.0f}, {u, 0.0f}, {u, v}, {0.0f, v}};
  mesh.RecalculateBounds();
}

// Works from world positions, so shifts of both mount and wall count. The rectangle's y holds the
// table's z, and a missing wall counts as a face at 0.
engine::Rect DiceArena::Inner() const {
  auto innerFace = [this](const Side& side, float inward, bool alongX) {
    if (!side.wall) return 0.0f;
    engine::Vector3 centre = side.wall->transform().position();
    return (alongX ? centre.x : centre.z) + inward * wallThickness * 0.5f;
  };
  float xMin = innerFace(left, 1.0f, true);
  float xMax = innerFace(right, -1.0f, true);
  float zMin = innerFace(nearEnd, 1.0f, false);
  float zMax = innerFace(farEnd, -1.0f, false);
  return {xMin, zMin, xMax - xMin, zMax - zMin};
}
