#pragma once

#include <cstdint>

#include "engine/render/Gl.h"

namespace engine {

class Mesh;
class Texture;

// GPU copies of meshes and textures for the current context, made on first use and
// refreshed when the CPU copy's revision changes. Copies of resources that died are
// deleted at the next CollectReleased, with the context current. A new context
// (GraphicsContext::generation) starts with no copies.
class GpuResources {
 public:
  struct MeshBuffers {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    std::uint64_t revision = 0;
  };

  // What stands in for a missing texture: white multiplies to no change; clear mixes to
  // the material colour alone.
  enum class Fallback { White, Clear };

  // The texture's GL name; a 1x1 fallback for null or an empty texture.
  static GLuint TextureName(const Texture* texture, Fallback fallback = Fallback::White);
  static const MeshBuffers& Buffers(const Mesh& mesh);
  // Called when a resource dies (any thread-free moment; nothing GL happens here).
  static void Release(std::uint64_t resourceId);
  static void CollectReleased();
};

}  // namespace engine
