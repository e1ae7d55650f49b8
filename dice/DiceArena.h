#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class BoxCollider;
class GameObject;
class MeshRenderer;
}  // namespace engine

// The box the dice roll in, resizable between rolls: a floor slab with the felt on it,
// four walls each standing in a mount of its own, and a ceiling. A wall carries the
// slippery skirt of floor along its foot and the low rim that shows where it stands; both
// move with it. The walls' local places inside their mounts belong to the layout component
// that widens the arena on tall screens, so resizing moves only the mounts.
class DiceArena : public engine::Component {
 public:
  struct Side {
    engine::Ref<engine::GameObject> mount;
    engine::Ref<engine::BoxCollider> wall;
    engine::Ref<engine::BoxCollider> skirt;  // may be absent
    engine::Ref<engine::GameObject> rim;
  };

  Side left, right, nearEnd, farEnd;  // near: the bottom of the screen (-z); far: the top
  engine::Ref<engine::BoxCollider> floor;
  engine::Ref<engine::BoxCollider> ceiling;
  engine::Ref<engine::MeshRenderer> felt;
  float wallThickness = 1.0f;
  float height = 6.0f;       // inner height, floor to ceiling
  float skirtWidth = 0.6f;
  float rimHeight = 0.3f;
  float rimWidth = 0.35f;  // the rim lines the wall's inner face
  float feltTileSize = 2.0f;  // world units of felt per repeat of its texture

  // Moves the walls so that the floor between them is `width` (x) by `depth` (z), centred
  // on the table's origin, with the walls where they stand now inside their mounts.
  void SetSize(float width, float depth);
  // The floor between the walls' inner faces as they stand now: x across, y along z.
  engine::Rect Inner() const;
  // What the last SetSize asked for.
  engine::Vector2 size() const { return size_; }

 private:
  void PlaceSide(Side& side, float mountX, float depth);
  void PlaceEnd(Side& end, float mountZ, float width, float inward);
  void ShapeFelt(float width, float depth);
  float WallLocalX(const Side& side) const;

  engine::Vector2 size_;
};
