#pragma once

#include <nlohmann/json.hpp>

class OrinMainEngine;
namespace engine {
class Scene;
}

// The story's part of the state dump (examples/README.md lists it): the engine's state and
// position, the message window with its rubies' screen places, the backlog, the choice,
// the background and the current character with their pictures by the path they came
// from, the music, voice and effects, the two stored save keys and the busy indicator.
class ScenarioStateDump {
 public:
  // Adds the story's keys to `dump` when the scene plays one; nothing otherwise.
  static void Add(engine::Scene& scene, nlohmann::json& dump);
  static const char* StateName(const OrinMainEngine& engine);
};
