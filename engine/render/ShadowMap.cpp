/*
 * Creates a depth-only framebuffer and computes the light matrix for drawing into it. BeginPass
 * leaves its target and viewport set, so the caller has to restore its own before drawing the
 * scene.
 */
#include "engine/render/ShadowMap.h"

#include <cmath>

namespace engine {

ShadowMap::ShadowMap(int size) : size_(size) {
  glGenTextures(1, &depthTexture_);
  glBindTexture(GL_TEXTURE_2D, depthTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
  const GLenum noColour = GL_NONE;
  glDrawBuffers(1, &noColour);
  glReadBuffer(GL_NONE);
  // Binds framebuffer 0, not the one bound before; a caller drawing elsewhere has to bind its
  // target again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &depthTexture_);
}

void ShadowMap::BeginPass() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // Scissor test and depth mask also restrict glClear, and either could leave old depths in the
  // map.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

// Fits a sphere, so the box keeps its size as the light turns. Extents (3, 0, 4) give radius 5.5,
// an eye 11 back and depths 2.75 to 19.25, with the sphere at 5.5 to 16.5.
Matrix4x4 ShadowMap::FitLight(Vector3 direction, const Bounds& casters) {
  Vector3 forward = direction.normalized();
  if (forward.sqrMagnitude() == 0.0f) forward = Vector3::down();
  float radius = casters.extents.magnitude() + 0.5f;
  // The up vector must not be parallel to the view, so a nearly vertical light takes another axis.
  Vector3 up = std::fabs(forward.y) > 0.95f ? Vector3::forward() : Vector3::up();
  Vector3 eye = casters.center - forward * (radius * 2.0f);
  Matrix4x4 view = Matrix4x4::LookAt(eye, casters.center, up);
  Matrix4x4 projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
  return projection * view;
}

}  // namespace engine
