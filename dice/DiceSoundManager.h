#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

// The one player of the dice screens' sound effects: a table of clips indexed by effect
// number, switched on and off as a whole by the menu's sound option. Every caller goes
// through the class-wide PlaySE, so a scene without a manager is simply silent.
class DiceSoundManager : public engine::Component {
 public:
  // Effect numbers; each is also the index of its clip.
  enum class SE {
    NONE = 0,
    DECIDE = 1,
    CANCEL = 2,
    PAGE_OPEN = 3,
    PAGE_CLOSE = 4,
    DICE_ROLLING = 5,
    DICE_ROLL = 6,
    RESULT_VIEW = 7,
    LOCK = 8,
    CLEAR = 9,
  };
  static constexpr int SE_COUNT = 10;

  // Entry i plays effect i; entry 0 is never used.
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
  bool isEnable = false;

  static DiceSoundManager* GetInstance();
  // Plays the effect through the instance; nothing without one. `vol` has no effect: every
  // effect plays at full volume.
  static void PlaySE(SE se, float vol);
  // Switches every effect on or off (the menu's sound option).
  static void SetEnable(bool isEnable);

  void PlaySESub(SE se, float vol);
  void SetEnableSub(bool enable);

  // The effect's own name ("DICE_ROLL"), which is also its baked clip's name.
  static std::string_view Name(SE se);
  // The effect with that clip name, NONE when there is none.
  static SE FromName(std::string_view name);
  // The clips of effects 1 to 9 from `folder` (the baked "Sounds/DECIDE" and so on), with
  // entry 0 empty; a missing clip is reported and left empty.
  static std::vector<std::shared_ptr<const engine::AudioClip>> LoadClips(std::string_view folder = "Sounds");

 protected:
  void Awake() override;
  void OnDestroy() override;
};
