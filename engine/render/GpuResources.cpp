/*
 * Keeps GL copies of CPU textures and meshes in one process-wide store, keyed by resource id and
 * tagged with the revision they were uploaded from. A lookup through TextureName or Buffers
 * creates the copy on first use and uploads again when the revision differs, so callers ask anew
 * for each draw rather than keep names. Release merely queues an id, and CollectReleased later
 * deletes the GL objects, which needs the context current. Every access goes through TheStore,
 * which drops all entries once the context generation has moved on.
 */
#include "engine/render/GpuResources.h"

#include <string_view>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/render/GraphicsContext.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Revision 0 is also a legal revision of a new resource, so the lookups test for a fresh entry
// separately instead of relying on this default.
struct TextureCopy {
  GLuint name = 0;
  std::uint64_t revision = 0;
};

struct Store {
  std::unordered_map<std::uint64_t, TextureCopy> textures;
  std::unordered_map<std::uint64_t, GpuResources::MeshBuffers> meshes;
  // Ids waiting for CollectReleased; their map entries stay in place until then.
  std::vector<std::uint64_t> released;
  GLuint white = 0;
  GLuint clear = 0;
  std::uint64_t generation = 0;
};

// Never destroyed: resources may die during static destruction, after any store would.
Store& TheStore() {
  static Store* store = new Store();
  // Entries of an earlier generation are forgotten without glDelete calls: their names died with
  // the old context, and the same numbers may already name objects in the new one.
  if (store->generation != GraphicsContext::generation()) {
    *store = Store();
    store->generation = GraphicsContext::generation();
  }
  return *store;
}

bool HasExtension(std::string_view wanted) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint index = 0; index < count; ++index) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index)));
    if (name != nullptr && wanted == name) return true;
  }
  return false;
}

// Gives 1 when neither extension is listed, which UploadTexture takes as leaving the parameter
// unset. Otherwise the driver's limit is capped at 8, so a limit of 16 gives 8 and a limit of 4
// stays 4.
float MaxAnisotropy() {
  if (!HasExtension("GL_EXT_texture_filter_anisotropic") && !HasExtension("GL_ARB_texture_filter_anisotropic")) {
    return 1.0f;
  }
  GLfloat largest = 1.0f;
  glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
  return std::min(largest, 8.0f);
}

// Binds the texture on whichever unit is active and leaves it bound, so the caller must select the
// unit first. The pixels must hold width x height x 4 bytes, which TextureName checks before
// calling.
void UploadTexture(GLuint name, const Texture& texture) {
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels.data());
  GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  switch (texture.filterMode) {
    case FilterMode::Point:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      break;
    case FilterMode::Bilinear:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      break;
    case FilterMode::Trilinear: {
      // Asked once, at the first trilinear upload, because walking the extension list for every
      // texture would be wasteful.
      static const float anisotropy = MaxAnisotropy();
      // Mipmaps are built from the level just uploaded, so this has to follow glTexImage2D; the
      // mipmap filter below needs the full chain.
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      if (anisotropy > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
      break;
    }
  }
}

GLuint FallbackTexture(GpuResources::Fallback kind) {
  Store& store = TheStore();
  bool white = kind == GpuResources::Fallback::White;
  // A reference into the store, so glGenTextures below writes the new name straight into the slot
  // and the next call finds it.
  GLuint& name = white ? store.white : store.clear;
  if (name == 0) {
    const std::uint8_t value = white ? 255 : 0;
    const std::uint8_t pixel[4] = {value, value, value, value};
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minifying filter expects mipmaps. This texture has a single level and would be
    // incomplete without a plain filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return name;
}

// The interleaved layout of the vertex buffer. UploadMesh takes its attribute offsets and stride
// from this struct, so a changed field has to be matched by the attribute calls there.
struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

// Fills the buffers from scratch, reusing the GL names when they exist. Missing normals become
// straight up and missing uvs become zero, so shorter arrays are never read past their end. It
// ends with no vertex array bound, so callers bind theirs afterwards.
void UploadMesh(GpuResources::MeshBuffers& buffers, const Mesh& mesh) {
  if (buffers.vertexArray == 0) {
    glGenVertexArrays(1, &buffers.vertexArray);
    glGenBuffers(1, &buffers.vertexBuffer);
    glGenBuffers(1, &buffers.indexBuffer);
  }
  std::vector<PackedVertex> vertices(mesh.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector3& p = mesh.positions[i];
    Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
    Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2::zero();
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
  }
  // Indices past the vertices would read outside the buffer; such triangles are dropped.
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh.indices.size());
  // Steps by whole triangles; one or two leftover indices at the end are ignored.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    if (mesh.indices[i] < vertices.size() && mesh.indices[i + 1] < vertices.size() &&
        mesh.indices[i + 2] < vertices.size()) {
      indices.insert(indices.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(i),
                     mesh.indices.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
  }
  // Bound first because the vertex array records the index buffer and the attribute setup that
  // follow.
  glBindVertexArray(buffers.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
  glBindVertexArray(0);
  // Counts the kept indices, not those of the mesh: 12 indices with one bad triangle give 9.
  buffers.indexCount = static_cast<GLsizei>(indices.size());
  buffers.revision = mesh.revision();
}

void DeleteMesh(GpuResources::MeshBuffers& buffers) {
  glDeleteVertexArrays(1, &buffers.vertexArray);
  glDeleteBuffers(1, &buffers.vertexBuffer);
  glDeleteBuffers(1, &buffers.indexBuffer);
}

}  // namespace

// The size test guards the upload against reading past the pixels: a 2x2 texture needs 2 * 2 * 4 =
// 16 bytes, and one with fewer gets the fallback.
GLuint GpuResources::TextureName(const Texture* texture, Fallback fallback) {
  if (texture == nullptr || texture->width <= 0 || texture->height <= 0 ||
      texture->pixels.size() < static_cast<std::size_t>(texture->width) * texture->height * 4) {
    return FallbackTexture(fallback);
  }
  auto [entry, created] = TheStore().textures.try_emplace(texture->id());
  TextureCopy& copy = entry->second;
  if (created) glGenTextures(1, &copy.name);
  if (created || copy.revision != texture->revision()) {
    UploadTexture(copy.name, *texture);
    copy.revision = texture->revision();
  }
  return copy.name;
}

// The reference points into an unordered_map, whose elements keep their address when others are
// added. It therefore survives further lookups in a frame, but not CollectReleased for this id or
// a change of context.
const GpuResources::MeshBuffers& GpuResources::Buffers(const Mesh& mesh) {
  auto [entry, created] = TheStore().meshes.try_emplace(mesh.id());
  if (created || entry->second.revision != mesh.revision()) UploadMesh(entry->second, mesh);
  return entry->second;
}

void GpuResources::Release(std::uint64_t resourceId) {
  Store& store = TheStore();
  // Resources that were never drawn have no copy and are not queued.
  if (store.textures.contains(resourceId) || store.meshes.contains(resourceId)) store.released.push_back(resourceId);
}

void GpuResources::CollectReleased() {
  Store& store = TheStore();
  for (std::uint64_t id : store.released) {
    // An id queued twice is harmless, since the second lookup finds nothing.
    if (auto texture = store.textures.find(id); texture != store.textures.end()) {
      glDeleteTextures(1, &texture->second.name);
      store.textures.erase(texture);
    }
    if (auto mesh = store.meshes.find(id); mesh != store.meshes.end()) {
      DeleteMesh(mesh->second);
      store.meshes.erase(mesh);
    }
  }
  store.released.clear();
}

}  // namespace engine
