/*
 * Draws a frame of a scene: shadow maps first, then each camera's opaque, transparent and overlay
 * content, then the activity indicator. Renderer holds the settings and statistics, while a
 * FrameDrawer made for one DrawFrame call carries the lighting, camera matrices and scratch
 * buffers between the steps. Lighting is prepared once and shared by the cameras; the view
 * matrices and the record of prepared programs are renewed per camera. The steps depend on GL
 * state left by earlier ones, such as depth writes, blending and texture units, so their order
 * matters.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/render/Gl.h"

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ActivityIndicatorDrawer.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/GpuResources.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

using LitMode = ShaderLibrary::LitMode;

// The shader name picks the mode, and an unknown name is drawn as opaque.
LitMode ModeOf(const Material& material) {
  if (material.shader == "transparent") return LitMode::Transparent;
  if (material.shader == "markings") return LitMode::Markings;
  if (material.shader == "unlit") return LitMode::Unlit;
  return LitMode::Opaque;
}

// Bit n of the mask stands for layer n: layer 5 is seen when the mask contains 32. The range test
// comes first because shifting by a negative amount or by 32 and more is undefined.
bool Visible(const Camera& camera, const GameObject& object) {
  return object.layer >= 0 && object.layer < 32 && ((camera.cullingMask >> object.layer) & 1u) != 0;
}

// Determinant of the upper-left 3x3 part, without translation. Collect needs its sign: a scale of
// (-1, 1, 1) gives -1, which means the transform mirrors the mesh and reverses its triangle
// winding.
float Determinant3x3(const Matrix4x4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// The shaders' decoding of colours (gamma 2).
Vector3 LinearRgb(const Color& c) { return {c.r * c.r, c.g * c.g, c.b * c.b}; }

// Light and shadow settings shared by every camera of a frame.
struct Lighting {
  // The defaults light a scene that has no Light; PrepareLighting then fills in the colour alone.
  Vector3 direction{0.3f, -1.0f, 0.2f};
  Vector3 color;
  Vector3 ambientSky{0.35f, 0.36f, 0.40f};
  Vector3 ambientGround{0.16f, 0.16f, 0.17f};
  bool shadows = false;
  float shadowStrength = 0.0f;
  Matrix4x4 lightViewProjection;
  // 0 means no map was drawn, and DrawCamera then binds the fallback.
  GLuint shadowTexture = 0;
  GLuint clearShadowTexture = 0;  // what clear bodies cast: light through them is only dimmed
  // Size of one shadow map texel in texture coordinates, 1 / size: 1/2048 for a map of 2048.
  float shadowTexel = 0.0f;
};

// One mesh of one renderer with the materials it draws in one queue.
struct DrawItem {
  // Null for a trail, as are the buffers; code that takes an item must test `trail` before using
  // either.
  const MeshRenderer* renderer;
  const GpuResources::MeshBuffers* buffers;
  Matrix4x4 model;
  bool mirrored;
  // Borrowed from the renderer's slots, so an item must not outlive the drawing of its camera.
  std::vector<const Material*> materials;
  int queue;
  float distance;
  const TrailRenderer* trail;
};

// The shadow maps of the key light: what opaque bodies cast, and what clear bodies cast.
enum class Caster { None, Opaque, Clear };

struct ShadowMapHolder {
  std::array<std::unique_ptr<ShadowMap>, 2> maps;
  std::uint64_t generation = 0;
};

// Reuses one map per kind of caster and replaces it when the size changes. The two kinds need
// separate maps because the lit shaders sample both in the same draw.
ShadowMap& ShadowMapOfSize(Caster caster, int size) {
  static ShadowMapHolder* holder = new ShadowMapHolder();
  if (holder->generation != GraphicsContext::generation()) {
    for (auto& map : holder->maps) {
      // The old context's names are forgotten before the map is destroyed, so its destructor has
      // none of them to delete.
      if (map) map->Abandon();
      map.reset();
    }
  }
  holder->generation = GraphicsContext::generation();
  auto& map = holder->maps[caster == Caster::Opaque ? 0 : 1];
  if (!map || map->size() != size) map = std::make_unique<ShadowMap>(size);
  return *map;
}

// Empty material slots are skipped, not treated as opaque.
bool HasMode(const MeshRenderer& renderer, LitMode mode) {
  return std::any_of(renderer.materials.begin(), renderer.materials.end(),
                     [mode](const auto& material) { return material && ModeOf(*material) == mode; });
}

// Opaque wins: a mesh with one opaque and one transparent slot goes into the opaque map alone.
// Meshes with just markings or unlit materials cast nothing.
Caster CasterOf(const MeshRenderer& renderer) {
  if (!renderer.castShadows || !renderer.mesh) return Caster::None;
  if (HasMode(renderer, LitMode::Opaque)) return Caster::Opaque;
  return HasMode(renderer, LitMode::Transparent) ? Caster::Clear : Caster::None;
}

// Lives for a single DrawFrame call, so the raw renderer and trail pointers it gathers are not
// kept from one frame to the next.
class FrameDrawer {
 public:
  FrameDrawer(Renderer& renderer, Renderer::FrameStats& stats, Scene& scene)
      : renderer_(renderer), stats_(stats), scene_(scene) {}

  void Draw(int width, int height) {
    GLint target = 0;
    // The caller's framebuffer is noted before the shadow passes and bound again after them, so
    // the cameras draw into it whether it is the window or a capture target.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    renderers_ = MeshRenderer::All(scene_);
    trails_ = TrailRenderer::All(scene_);
    PrepareLighting();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    // What no camera covers (the bars of a boxed layout) is black, never last frame's picture.
    glViewport(0, 0, width, height);
    // glClear obeys both the scissor box and the depth mask. Both are reset so that the whole
    // target is cleared, whatever state came before.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The viewport does not limit glClear, so the scissor test is what keeps each camera's clear
    // inside its own rectangle.
    glEnable(GL_SCISSOR_TEST);
    for (Camera* camera : Camera::allCameras(scene_)) DrawCamera(*camera);
    glDisable(GL_SCISSOR_TEST);
    // The last camera may have left a smaller viewport; the indicator is laid out on the full
    // target.
    glViewport(0, 0, width, height);
    ActivityIndicatorDrawer::Draw(scene_.time().realTimeSinceStart(), width, height);
    glBindVertexArray(0);
    glUseProgram(0);
  }

 private:
  void PrepareLighting() {
    Light* light = Light::main(scene_);
    // Without a light the shadow fields keep their defaults, so no shadow map is drawn or sampled.
    if (light == nullptr) {
      lighting_.color = Vector3(0.75f, 0.75f, 0.75f);
      return;
    }
    lighting_.direction = light->direction();
    lighting_.color = LinearRgb(light->color) * light->intensity;
    lighting_.ambientSky = LinearRgb(light->ambientColor);
    // The ground gets 45% of the sky light, taken after decoding: an ambient channel of 0.40
    // becomes 0.16 for the sky and 0.072 for the ground.
    lighting_.ambientGround = lighting_.ambientSky * 0.45f;
    if (light->shadows) DrawShadowMap(*light);
  }

  // Encloses the casters in one box, fits the light's matrix to it and draws both maps with that
  // matrix. One matrix for both lets a shader look up the two maps with the same coordinates. With
  // no casters it returns early and shadows stay off.
  void DrawShadowMap(const Light& light) {
    bool any = false;
    Bounds casters;
    for (const MeshRenderer* renderer : renderers_) {
      if (CasterOf(*renderer) == Caster::None) continue;
      Bounds bounds = renderer->worldBounds();
      if (!any) {
        // The first box is copied rather than merged, since merging into the default Bounds could
        // drag in a point no caster occupies.
        casters = bounds;
        any = true;
      } else {
        casters.Encapsulate(bounds.min());
        casters.Encapsulate(bounds.max());
      }
    }
    if (!any) return;
    float limit = renderer_.shadowDistance;
    // Each half-size is capped while the centre stays: with a limit of 20, extents (50, 3, 8)
    // become (20, 3, 8). This keeps far-flung casters from spreading the map's texels too thin.
    casters.extents = {std::min(casters.extents.x, limit), std::min(casters.extents.y, limit),
                       std::min(casters.extents.z, limit)};
    // Has to be set before DrawCasters, which multiplies it into every caster's matrix.
    lighting_.lightViewProjection = ShadowMap::FitLight(lighting_.direction, casters);
    int size = std::clamp(renderer_.shadowMapSize, 256, 8192);
    lighting_.shadowTexture = DrawCasters(Caster::Opaque, size);
    lighting_.clearShadowTexture = DrawCasters(Caster::Clear, size);
    lighting_.shadows = true;
    lighting_.shadowStrength = std::clamp(light.shadowStrength, 0.0f, 1.0f);
    lighting_.shadowTexel = 1.0f / static_cast<float>(size);
  }

  // The depth map of one kind of caster; 0 when there is none of that kind.
  GLuint DrawCasters(Caster caster, int size) {
    // Tested before the map is fetched, so a scene without clear bodies never allocates a second
    // map.
    bool any = std::any_of(renderers_.begin(), renderers_.end(),
                           [caster](const MeshRenderer* renderer) { return CasterOf(*renderer) == caster; });
    if (!any) return 0;
    ShadowMap& map = ShadowMapOfSize(caster, size);
    map.BeginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // both sides, so thin or open meshes still cast
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so lit surfaces
    // do not shadow themselves through rounding.
    glPolygonOffset(1.5f, 2.0f);
    ShaderProgram& program = ShaderLibrary::Shadow();
    program.Use();
    for (const MeshRenderer* renderer : renderers_) {
      if (CasterOf(*renderer) != caster) continue;
      // Fetched before the vertex array is bound, because an upload in here ends by unbinding it.
      const auto& buffers = GpuResources::Buffers(*renderer->mesh);
      program.Set("uLightModelViewProjection", lighting_.lightViewProjection * renderer->transform().localToWorldMatrix());
      glBindVertexArray(buffers.vertexArray);
      glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
      // Shadow draws count as draw calls but add nothing to the triangle count.
      ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return map.depthTexture();
  }

  // Draws one camera's rectangle: clear, collect, opaque near to far, transparent far to near,
  // then overlays. A rectangle that rounds to nothing is skipped and not counted.
  void DrawCamera(const Camera& camera) {
    Rect pixels = camera.pixelRect();
    auto x = static_cast<GLint>(std::lround(pixels.x));
    auto y = static_cast<GLint>(std::lround(pixels.y));
    auto w = static_cast<GLsizei>(std::lround(pixels.width));
    auto h = static_cast<GLsizei>(std::lround(pixels.height));
    if (w <= 0 || h <= 0) return;
    ++stats_.cameras;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    Clear(camera);
    viewProjection_ = camera.projectionMatrix() * camera.worldToCameraMatrix();
    eye_ = camera.transform().position();
    // The view matrix and eye differ per camera, so each program must receive its shared uniforms
    // again.
    prepared_.fill(false);
    // Units 1 and 2 hold the shadow maps for all of this camera's draws, matching the sampler
    // numbers in SetFrameUniforms. The unit is selected first because ShadowFallback may itself
    // bind a texture while making it.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lighting_.shadowTexture != 0 ? lighting_.shadowTexture : ShadowFallback());
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, lighting_.clearShadowTexture != 0 ? lighting_.clearShadowTexture : ShadowFallback());
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    Collect(camera, opaque, transparent);
    // Within a queue the nearest go first, so the depth test can reject hidden pixels of farther
    // objects before they are shaded.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
      return a.queue != b.queue ? a.queue < b.queue : a.distance < b.distance;
    });
    // Blending needs the far surfaces down before the near ones. Queue decides between equal
    // distances, and the stable sort keeps collection order for full ties, so such items do not
    // swap between frames.
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
      return a.distance != b.distance ? a.distance > b.distance : a.queue < b.queue;
    });
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a later slot of the same mesh pass at the very depth the earlier slot
    // wrote, as with markings over an opaque body.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    for (const DrawItem& item : opaque) DrawMaterials(item, GL_BACK, 1.0f);
    glEnable(GL_BLEND);
    // Source colours are expected to be already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the opaque depths but write none, so they do
    // not hide one another.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : transparent) DrawTransparent(camera, item);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    // Overlay drawers may switch programs, so the remembered one can no longer be trusted.
    current_ = nullptr;
    camera.RunOverlayDrawers();
    // Puts the camera's rectangle back in case an overlay drawer changed it.
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
  }

  void Clear(const Camera& camera) {
    // The depth buffer is cleared only while depth writes are on.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
      // A skybox camera is cleared to its background colour, just like a solid one.
      case CameraClearFlags::Skybox:
      case CameraClearFlags::SolidColor: {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      }
      case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Nothing:
        break;
    }
  }

  // Splits each visible renderer into at most two items, one for its solid materials and one for
  // its blended ones, and adds trails of two or more points as transparent items. Slot order is
  // kept inside an item, so a body is drawn before its markings.
  void Collect(const Camera& camera, std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent) {
    for (const MeshRenderer* renderer : renderers_) {
      if (!renderer->mesh || !Visible(camera, renderer->gameObject())) continue;
      Matrix4x4 model = renderer->transform().localToWorldMatrix();
      DrawItem base{renderer, nullptr, model, Determinant3x3(model) < 0.0f, {}, 0,
                    Vector3::Distance(eye_, renderer->worldBounds().center), nullptr};
      DrawItem solid = base;
      DrawItem clear = base;
      solid.queue = RenderQueue::Opaque;
      clear.queue = RenderQueue::Transparent;
      for (const auto& material : renderer->materials) {
        if (!material) continue;
        // Either the queue or the shader can make a slot blended: an "opaque" material in queue
        // 3000 goes to the transparent list too.
        bool blended = material->isTransparent() || ModeOf(*material) != LitMode::Opaque;
        DrawItem& into = blended ? clear : solid;
        into.materials.push_back(material.get());
        // The blended item starts at 3000 and takes the highest queue of its slots, so markings at
        // 2000 leave it at 3000. The solid item takes the queue of its last slot.
        into.queue = blended ? std::max(into.queue, material->renderQueue) : material->renderQueue;
      }
      // Leaves before Buffers, so a mesh with nothing to draw is not uploaded.
      if (solid.materials.empty() && clear.materials.empty()) continue;
      base.buffers = &GpuResources::Buffers(*renderer->mesh);
      // These pointers stay valid while further meshes are uploaded, because the store keeps the
      // addresses of its entries.
      solid.buffers = clear.buffers = base.buffers;
      if (!solid.materials.empty()) opaque.push_back(std::move(solid));
      if (!clear.materials.empty()) transparent.push_back(std::move(clear));
    }
    for (const TrailRenderer* trail : trails_) {
      if (trail->points().size() < 2 || !Visible(camera, trail->gameObject())) continue;
      // A trail is sorted by the distance to its last point, not to its middle.
      transparent.push_back({nullptr, nullptr, Matrix4x4(), false, {}, RenderQueue::Transparent,
                             Vector3::Distance(eye_, trail->points().back().position), trail});
    }
  }

  // A clear body shows its far side through its near side: back faces of every slot
  // first, then front faces, so the markings on the far side sit behind the near wall.
  void DrawTransparent(const Camera& camera, const DrawItem& item) {
    if (item.trail != nullptr) {
      DrawTrail(camera, *item.trail);
      return;
    }
    // One opaque or unlit slot among the item's materials turns the back-face pass off for the
    // whole item.
    bool allTwoSided = std::all_of(item.materials.begin(), item.materials.end(), [](const Material* material) {
      return ModeOf(*material) == LitMode::Transparent || ModeOf(*material) == LitMode::Markings;
    });
    // Culling front faces leaves the far side, drawn at a face alpha of 0.45 so it looks fainter
    // than the near side.
    if (allTwoSided) DrawMaterials(item, GL_FRONT, 0.45f);
    DrawMaterials(item, GL_BACK, 1.0f);
  }

  // Rebuilds the ribbon for the current eye position and sends it through the shared sprite batch.
  // The scratch vectors are members, so their storage is reused from trail to trail.
  void DrawTrail(const Camera& camera, const TrailRenderer& trail) {
    positions_.clear();
    colors_.clear();
    trail.BuildRibbon(eye_, positions_, colors_);
    if (positions_.empty()) return;
    vertices_.resize(positions_.size());
    // The batch gets no texture, so every vertex can carry the same uv; colour comes from the
    // ribbon alone.
    for (std::size_t i = 0; i < positions_.size(); ++i) vertices_[i] = {positions_[i], {0.5f, 0.5f}, colors_[i]};
    SpriteBatch& batch = SpriteBatch::Shared();
    // The batch draws with a program of its own choosing, so the next mesh must call Use again.
    current_ = nullptr;
    batch.Begin(camera);
    batch.SetDepthTest(true);
    batch.DrawTriangles(nullptr, vertices_);
    batch.End();
    stats_.drawCalls += 1;
    stats_.triangles += static_cast<int>(positions_.size() / 3);
    // Restores the state DrawCamera set up for transparent items, since the next item may be a
    // mesh that relies on it.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  // Draws the item's slots in order with one set of faces culled. `faceAlpha` reaches the shader
  // unchanged, and the caller has already set depth testing and blending.
  void DrawMaterials(const DrawItem& item, GLenum culledFace, float faceAlpha) {
    glCullFace(culledFace);
    // A mirroring transform turns counter-clockwise triangles clockwise; without the swap the
    // wrong side would be culled.
    glFrontFace(item.mirrored ? GL_CW : GL_CCW);
    glBindVertexArray(item.buffers->vertexArray);
    Bounds bounds = item.renderer->worldBounds();
    for (const Material* material : item.materials) {
      LitMode mode = ModeOf(*material);
      ShaderProgram& program = ShaderLibrary::Lit(mode);
      if (&program != current_) {
        program.Use();
        current_ = &program;
      }
      // Uniforms shared by every draw of this camera go to each program once.
      if (!prepared_[static_cast<std::size_t>(mode)]) {
        SetFrameUniforms(program);
        prepared_[static_cast<std::size_t>(mode)] = true;
      }
      // Set on every draw, because uniforms stay in the program and the previous renderer may have
      // had a different receiveShadows.
      program.Set("uShadowsOn", lighting_.shadows && item.renderer->receiveShadows ? 1 : 0);
      program.Set("uModel", item.model);
      // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
      // halves the x of a normal where the model matrix would double it.
      program.Set("uNormalMatrix", item.model.inverse().transpose());
      program.Set("uColor", material->color);
      program.Set("uSmoothness", std::clamp(material->smoothness, 0.0f, 1.0f));
      program.Set("uFaceAlpha", faceAlpha);
      program.Set("uObjectCenter", bounds.center);
      // The largest half-size of the world box, so extents of (1, 0.5, 2) give 2.
      program.Set("uObjectRadius", std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z}));
      program.Set("uObjectExtents", bounds.extents);
      program.Set("uVignette", std::clamp(material->vignette, 0.0f, 1.0f));
      // Selected before TextureName, which binds on the active unit when it uploads and would
      // otherwise replace a shadow map.
      glActiveTexture(GL_TEXTURE0);
      bool mixesColour = mode == LitMode::Opaque || mode == LitMode::Transparent;
      glBindTexture(GL_TEXTURE_2D, GpuResources::TextureName(material->texture.get(), mixesColour
                                                                                      ? GpuResources::Fallback::Clear
                                                                                      : GpuResources::Fallback::White));
      if (mode == LitMode::Transparent) {
        DrawClearBody(program, *item.buffers);
      } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawElements(*item.buffers);
      }
    }
  }

  // A clear body filters what is behind it per channel by its tint (multiplied in), then
  // adds the light it scatters and reflects; the target's alpha stays as it is.
  void DrawClearBody(ShaderProgram& program, const GpuResources::MeshBuffers& buffers) {
    program.Set("uPass", 0);
    // Result = target x source per channel: a tint of 0.5 over 0.8 leaves 0.4. The alpha factors
    // zero and one keep the target's alpha.
    glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
    DrawElements(buffers);
    program.Set("uPass", 1);
    // Adds to the filtered colour: 0.1 of reflected light on that 0.4 gives 0.5. The order
    // matters, as filtering second would tint the reflection as well.
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    DrawElements(buffers);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  void DrawElements(const GpuResources::MeshBuffers& buffers) {
    glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    // Counts what is submitted, culled faces included. A clear cube of 36 indices takes two passes
    // for each of its two sides, so it adds 4 draw calls and 48 triangles.
    stats_.triangles += buffers.indexCount / 3;
  }

  // The program must already be in use, since glUniform2f writes to the current one.
  void SetFrameUniforms(ShaderProgram& program) {
    program.Set("uViewProjection", viewProjection_);
    program.Set("uLightViewProjection", lighting_.lightViewProjection);
    program.Set("uCameraPosition", eye_);
    program.Set("uLightDirection", lighting_.direction);
    program.Set("uLightColor", lighting_.color);
    program.Set("uAmbientSky", lighting_.ambientSky);
    program.Set("uAmbientGround", lighting_.ambientGround);
    program.Set("uShadowStrength", lighting_.shadowStrength);
    // Sampler values are texture unit numbers, not texture names, and must agree with the units
    // bound in DrawCamera and DrawMaterials.
    program.Set("uTexture", 0);
    program.Set("uShadowMap", 1);
    program.Set("uClearShadowMap", 2);
    program.Set("uClearShadowsOn", lighting_.clearShadowTexture != 0 ? 1 : 0);
    glUniform2f(program.Location("uShadowTexel"), lighting_.shadowTexel, lighting_.shadowTexel);
  }

  // A 1x1 depth map that never shadows, so the comparison sampler always has a texture.
  static GLuint ShadowFallback() {
    // Made once per context generation. The old name is overwritten without being deleted, since
    // it went away with its context.
    static GLuint fallback = 0;
    static std::uint64_t generation = 0;
    if (fallback == 0 || generation != GraphicsContext::generation()) {
      // All bits set reads as a normalized depth of 1.0, the far end, so nothing compares as lying
      // behind it.
      const GLuint farthest = 0xffffffffu;
      glGenTextures(1, &fallback);
      glBindTexture(GL_TEXTURE_2D, fallback);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &farthest);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      // Sampling a depth texture through a shadow sampler is undefined unless comparison is
      // switched on.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      generation = GraphicsContext::generation();
    }
    return fallback;
  }

  Renderer& renderer_;
  Renderer::FrameStats& stats_;
  Scene& scene_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<TrailRenderer*> trails_;
  Lighting lighting_;
  Matrix4x4 viewProjection_;
  Vector3 eye_;
  const ShaderProgram* current_ = nullptr;  // the program in use, so switches are made only when needed
  std::array<bool, 4> prepared_{};          // programs given this camera's uniforms, by LitMode
  std::vector<Vector3> positions_;
  std::vector<Color> colors_;
  std::vector<SpriteBatch::Vertex> vertices_;
};

}  // namespace

// Safe to repeat: a scene that already has a Renderer keeps it along with its settings.
Renderer& Renderer::Install(Scene& scene) {
  if (auto* existing = scene.GetSystem<Renderer>()) return *existing;
  return scene.AddSystem(std::make_unique<Renderer>());
}

Renderer* Renderer::Of(Scene& scene) { return scene.GetSystem<Renderer>(); }

// Turns the capture flag into a request, serves the requests, then draws the window. Captures come
// before the context check, so they work with no window, where serving them may create the
// offscreen context.
void Renderer::OnRender(Scene& scene) {
  Capture::TakeFrameRequest();
  if (Capture::HasPendingRequest()) Capture::ServeRequests(scene);
  if (!GraphicsContext::IsAvailable() || GraphicsContext::drawableWidth() <= 0 ||
      GraphicsContext::drawableHeight() <= 0) {
    return;
  }
  // A capture just served may have left its own framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  DrawFrame(scene, GraphicsContext::drawableWidth(), GraphicsContext::drawableHeight());
}

void Renderer::DrawFrame(Scene& scene, int width, int height) {
  // Cleared before the early return, so a skipped frame reports zeros instead of the previous
  // counts.
  stats_ = {};
  if (!GraphicsContext::IsAvailable() || width <= 0 || height <= 0) return;
  // Runs here because a context is known to be current, and before drawing so that no buffer
  // reference of this frame is affected.
  GpuResources::CollectReleased();
  // Stays in force until the function returns, also when drawing throws.
  Camera::TargetSizeScope size(width, height);
  try {
    FrameDrawer(*this, stats_, scene).Draw(width, height);
  } catch (const std::exception& error) {
    // A shader the driver rejects: say so, keep the program running without the picture.
    if (lastError_ != error.what()) Console::Error(std::string("Rendering failed: ") + error.what());
    // Remembered so that a failure repeating every frame is logged once; a different message is
    // logged again.
    lastError_ = error.what();
  }
}

}  // namespace engine
