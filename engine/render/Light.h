#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class Scene;

// The directional key light: it shines along its transform's forward (+z). Its ambient
// colour lights every surface softly from the sky (upper hemisphere) and the ground.
class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1.0f;
  bool shadows = true;
  float shadowStrength = 0.75f;
  Color ambientColor{0.38f, 0.40f, 0.45f, 1.0f};

  Vector3 direction() const;

  // The first enabled light of the scene on an active object; may be null.
  static Light* main(Scene& scene);

};

}  // namespace engine
