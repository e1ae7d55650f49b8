#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class DiceArena;
class DiceMain;
class Die;

// Puts back onto the table any die found outside the arena, whatever took it there: it
// drops again from under the ceiling, straight above where it left, and counts as moving
// until it has settled, so a roll waiting for it ends (and its total is read) only then. Checked every frame after the physics step.
class DiceArenaGuard : public engine::Component {
 public:
  engine::Ref<DiceMain> main;
  engine::Ref<DiceArena> arena;
  // Radius of the sphere around a die.
  float dieRadius = 0.5f;

  // How many dice were put back since the scene started.
  int putBackCount() const { return putBackCount_; }

  // The die's centre has left the box between the walls' inner faces, the floor and the
  // ceiling by more than a die's radius (it is past the middle of a wall one unit thick
  // then, and contacts would push it further out), or is not a number at all.
  bool IsOutside(engine::Vector3 position) const;

 protected:
  void Update() override;

 private:
  std::optional<engine::Rect> InnerOfArena() const;
  bool IsOutside(engine::Vector3 position, const std::optional<engine::Rect>& arenaInner) const;
  void PutBack(Die& die);

  int putBackCount_ = 0;
};
