#pragma once

#include "catalog/DiceResourceData.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class Die;
namespace engine {
class GameObject;
}

// One die on the table: its live body, its barrier child and the catalog entry it was built
// from. Carries the pushes that start a roll and the counting rule.
class DiceData {
 public:
  DiceData(Die* die, engine::GameObject* joint, DiceResourceData resourceData);

  Die* GetDie() const { return die.get(); }
  // The barrier child: switched on for a throw, off again when the die's barrier phase ends.
  // It rides on the die's own body, so it needs no joint of its own.
  engine::GameObject* Joint() const { return joint.get(); }
  const DiceResourceData& ResourceData() const { return resourceData; }

  // One frame of the held roll: an upward push, a random spin, x and z locked, barrier on.
  void UpdateRolling(float rotPower);
  // A throw in a random upward direction with strength forcePower.
  void Roll(float rotPower, float forcePower);
  // A throw with the given push.
  void Roll(float rotPower, engine::Vector3 force);
  // What this die adds to the total.
  int GetValue() const;

  // The menu's option "a ten-sided die's 0 face counts 10", shared by every die.
  static bool IsD10_0To10() { return isD10_0To10; }
  static void SetD10_0To10(bool enable) { isD10_0To10 = enable; }

 private:
  void PlaceBarrierAtOrigin() const;

  engine::Ref<Die> die;
  engine::Ref<engine::GameObject> joint;
  DiceResourceData resourceData;

  static inline bool isD10_0To10 = false;
};
