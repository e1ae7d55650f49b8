#pragma once

#include "engine/render/Gl.h"

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/core/Bounds.h"

namespace engine {

// Depth picture of the scene as the directional key light sees it, sampled with
// hardware depth comparison (and a small filter in the shader) for soft-edged shadows.
class ShadowMap {
 public:
  explicit ShadowMap(int size);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  int size() const { return size_; }
  GLuint depthTexture() const { return depthTexture_; }
  // Binds the map as the draw target and clears it.
  void BeginPass() const;
  void Abandon() { framebuffer_ = depthTexture_ = 0; }

  // An orthographic view along `direction` (where the light travels) enclosing `casters`.
  static Matrix4x4 FitLight(Vector3 direction, const Bounds& casters);

 private:
  int size_;
  GLuint framebuffer_ = 0;
  GLuint depthTexture_ = 0;
};

}  // namespace engine
