#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Gl.h"

namespace engine {

class Texture;

// An offscreen framebuffer of a fixed size: multisampled colour and depth, resolved into
// a plain colour buffer for reading back.
class RenderTarget {
 public:
  RenderTarget(int width, int height, int samples);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool ok() const { return ok_; }
  void Bind() const;
  // Resolves the samples and reads the picture, lower-left pixel first.
  std::shared_ptr<Texture> ReadPixels() const;
  // Forgets the GL names without deleting them (their context is gone).
  void Abandon();

 private:
  int width_;
  int height_;
  int samples_;
  bool ok_ = false;
  GLuint drawFramebuffer_ = 0;
  GLuint colorBuffer_ = 0;
  GLuint depthBuffer_ = 0;
  GLuint resolveFramebuffer_ = 0;
  GLuint resolveColor_ = 0;
};

}  // namespace engine
