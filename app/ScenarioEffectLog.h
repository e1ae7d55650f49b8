#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

// Keeps every sound effect the story started, with its frame, for the state dump: each
// frame it looks at the sound manager's "One shot audio" sources (they go once their clip
// has played, so they are read in the frame they start in).
class ScenarioEffectLog : public engine::Component {
 public:
  struct Effect {
    std::string clip;
    long long frame = 0;
  };

  const std::vector<Effect>& Effects() const { return effects_; }

 protected:
  void LateUpdate() override;

 private:
  std::vector<Effect> effects_;
  std::set<const engine::AudioSource*> seen_;
};
