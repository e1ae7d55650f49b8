/*
 * Compiles shader programs on demand and keeps them until the GL context changes. Each accessor
 * goes through ThePrograms, which first compares the stored generation with GraphicsContext's and
 * empties the slots when they differ, so a reference obtained earlier must not be kept across a
 * context change.
 */
#include "engine/render/ShaderLibrary.h"

#include <array>

#include "engine/render/GraphicsContext.h"
#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

struct Programs {
  std::array<std::unique_ptr<ShaderProgram>, 4> lit;
  std::unique_ptr<ShaderProgram> shadow;
  std::unique_ptr<ShaderProgram> sprite;
  std::uint64_t generation = 0;
};

void Abandon(std::unique_ptr<ShaderProgram>& program) {
  if (program) program->Abandon();
  program.reset();
}

// Programs of a dead context are dropped without glDeleteProgram; their names died with it.
Programs& ThePrograms() {
  // Allocated once and not deleted, so no program destructor calls GL during process exit.
  static Programs* programs = new Programs();
  if (programs->generation != GraphicsContext::generation()) {
    for (auto& program : programs->lit) Abandon(program);
    Abandon(programs->shadow);
    Abandon(programs->sprite);
    programs->generation = GraphicsContext::generation();
  }
  return *programs;
}

// Indexed by LitMode, so the order must match the enum: Markings is 2 and picks MODE_MARKINGS.
constexpr std::array<const char*, 4> kModeDefines = {"#define MODE_OPAQUE\n", "#define MODE_TRANSPARENT\n",
                                                     "#define MODE_MARKINGS\n", "#define MODE_UNLIT\n"};

}  // namespace

ShaderProgram& ShaderLibrary::Lit(LitMode mode) {
  auto index = static_cast<std::size_t>(mode);
  auto& program = ThePrograms().lit[index];
  if (!program) {
    // If compiling throws, the slot stays empty and the next call tries again.
    program = std::make_unique<ShaderProgram>(shader_sources::kLitVertex, shader_sources::kLitFragment,
                                              kModeDefines[index]);
  }
  return *program;
}

ShaderProgram& ShaderLibrary::Shadow() {
  auto& program = ThePrograms().shadow;
  if (!program) program = std::make_unique<ShaderProgram>(shader_sources::kShadowVertex, shader_sources::kShadowFragment);
  return *program;
}

ShaderProgram& ShaderLibrary::Sprite() {
  auto& program = ThePrograms().sprite;
  if (!program) program = std::make_unique<ShaderProgram>(shader_sources::kSpriteVertex, shader_sources::kSpriteFragment);
  return *program;
}

}  // namespace engine
