#pragma once

#include <memory>

#include "engine/render/ShaderProgram.h"

namespace engine {

// The renderer's programs for the current context, compiled on first use.
class ShaderLibrary {
 public:
  enum class LitMode { Opaque, Transparent, Markings, Unlit };

  static ShaderProgram& Lit(LitMode mode);
  static ShaderProgram& Shadow();
  static ShaderProgram& Sprite();
};

}  // namespace engine
