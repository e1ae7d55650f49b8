/*
 * Collects triangles in one CPU array and turns them into draw calls, each with a single texture,
 * clip rectangle and depth setting. Begin resets those settings, the Draw methods append vertices,
 * and Flush uploads and draws what has piled up before a setting changes. End draws the rest and
 * puts back part of the GL state. Draws belong between Begin and End, since a flush outside that
 * pair discards its vertices.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/Gl.h"

#include "engine/render/Camera.h"
#include "engine/render/GpuResources.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {
namespace {

// Disjoint rectangles give a size of zero, not a negative one, which glScissor rejects: spans 0 to
// 100 and 150 to 200 give x0 = 150, x1 = 100 and width 0, so nothing is drawn.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x);
  float y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax());
  float y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

}  // namespace

SpriteBatch& SpriteBatch::Shared() {
  static SpriteBatch* batch = new SpriteBatch();
  return *batch;
}

void SpriteBatch::Begin(const Camera& camera) {
  Begin(camera.projectionMatrix() * camera.worldToCameraMatrix());
  // Set after the inner Begin, which clears the viewport.
  viewport_ = camera.pixelRect();
}

void SpriteBatch::Begin(const Matrix4x4& viewProjection) {
  // An open batch is drawn first, while its own matrix and clip are still in place.
  if (begun_) End();
  viewProjection_ = viewProjection;
  viewport_.reset();
  clip_.reset();
  depthTest_ = false;
  texture_ = nullptr;
  begun_ = true;
  drawCalls_ = 0;
}

void SpriteBatch::SetClipRect(std::optional<Rect> pixels) {
  if (pixels != clip_) {
    Flush();
    clip_ = pixels;
  }
}

void SpriteBatch::SetDepthTest(bool enabled) {
  if (enabled != depthTest_) {
    Flush();
    depthTest_ = enabled;
  }
}

void SpriteBatch::DrawQuad(const Texture* texture, const Vertex& lowerLeft, const Vertex& lowerRight,
                           const Vertex& upperRight, const Vertex& upperLeft) {
  const Vertex corners[6] = {lowerLeft, lowerRight, upperRight, lowerLeft, upperRight, upperLeft};
  DrawTriangles(texture, corners);
}

void SpriteBatch::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices) {
  if (texture != texture_) {
    Flush();
    // Only the pointer is kept, so the texture must live until the flush that draws these
    // vertices.
    texture_ = texture;
  }
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

void SpriteBatch::ApplyScissor() const {
  std::optional<Rect> area = viewport_;
  if (clip_) area = area ? Intersect(*area, *clip_) : *clip_;
  if (!area) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(std::lround(area->x)), static_cast<GLint>(std::lround(area->y)),
            static_cast<GLsizei>(std::lround(area->width)), static_cast<GLsizei>(std::lround(area->height)));
}

void SpriteBatch::Flush() {
  if (vertices_.empty()) return;
  if (!begun_ || !GraphicsContext::IsAvailable()) {
    vertices_.clear();
    return;
  }
  // Object names from an earlier context mean nothing in a new one, so a changed generation makes
  // fresh objects without deleting the old names.
  if (vertexArray_ == 0 || generation_ != GraphicsContext::generation()) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    generation_ = GraphicsContext::generation();
  }
  ShaderProgram& program = ShaderLibrary::Sprite();
  program.Use();
  program.Set("uViewProjection", viewProjection_);
  program.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, GpuResources::TextureName(texture_));
  glEnable(GL_BLEND);
  // The source colour is added unscaled, so the shader's output has to be multiplied by its alpha
  // already.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  if (depthTest_) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  ApplyScissor();
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  ++drawCalls_;
  vertices_.clear();
}

void SpriteBatch::End() {
  Flush();
  begun_ = false;
  if (!GraphicsContext::IsAvailable()) return;
  // glClear also obeys the depth mask, so leaving it off would stop later depth clears.
  glDepthMask(GL_TRUE);
  if (viewport_) {
    // Widens the scissor from the last clip back to the whole viewport.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::lround(viewport_->x)), static_cast<GLint>(std::lround(viewport_->y)),
              static_cast<GLsizei>(std::lround(viewport_->width)), static_cast<GLsizei>(std::lround(viewport_->height)));
  }
}

}  // namespace engine
