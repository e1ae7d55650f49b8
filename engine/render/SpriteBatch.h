#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class Texture;

// Textured, tinted triangles drawn in submission order with alpha blending and no depth
// test: what a 2D toolkit needs from inside a camera's overlay drawer. Draws are batched
// until the texture, the clip rectangle or the camera changes. A null texture draws
// solid colour. Needs a current GL context only in End/Flush (nothing is drawn without).
class SpriteBatch {
 public:
  struct Vertex {
    Vector3 position;  // world space
    Vector2 uv;        // (0, 0) lower left of the texture
    Color color = Color::white();
  };

  static SpriteBatch& Shared();

  void Begin(const Camera& camera);
  void Begin(const Matrix4x4& viewProjection);
  // Scissor rectangle in screen pixels (origin lower left), inside the camera's viewport;
  // nullopt for none.
  void SetClipRect(std::optional<Rect> pixels);
  // Whether the triangles are hidden behind what the camera drew before (no depth write
  // either way). Off after Begin.
  void SetDepthTest(bool enabled);
  // Corners counter-clockwise from the lower left.
  void DrawQuad(const Texture* texture, const Vertex& lowerLeft, const Vertex& lowerRight,
                const Vertex& upperRight, const Vertex& upperLeft);
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices);
  void Flush();
  void End();

  int drawCalls() const { return drawCalls_; }

 private:
  std::vector<Vertex> vertices_;
  const Texture* texture_ = nullptr;
  std::optional<Rect> clip_;
  std::optional<Rect> viewport_;
  Matrix4x4 viewProjection_;
  bool depthTest_ = false;
  bool begun_ = false;
  int drawCalls_ = 0;
  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  std::uint64_t generation_ = 0;

  void ApplyScissor() const;
};

}  // namespace engine
