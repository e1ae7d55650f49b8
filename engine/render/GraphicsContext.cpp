#include "engine/render/GraphicsContext.h"

#include "engine/render/OffscreenContext.h"

namespace engine {
namespace {

struct State {
  bool available = false;
  int width = 0;
  int height = 0;
  std::uint64_t generation = 0;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

bool GraphicsContext::IsAvailable() { return TheState().available; }

void GraphicsContext::Attach(int drawableWidth, int drawableHeight) {
  State& state = TheState();
  state.available = true;
  state.width = drawableWidth;
  state.height = drawableHeight;
  ++state.generation;
}

void GraphicsContext::Resize(int drawableWidth, int drawableHeight) {
  TheState().width = drawableWidth;
  TheState().height = drawableHeight;
}

void GraphicsContext::Detach() {
  State& state = TheState();
  state.available = false;
  state.width = 0;
  state.height = 0;
  // GL names made so far died with the context; holders see the new generation and
  // start afresh instead of deleting them.
  ++state.generation;
}

int GraphicsContext::drawableWidth() { return TheState().width; }
int GraphicsContext::drawableHeight() { return TheState().height; }
std::uint64_t GraphicsContext::generation() { return TheState().generation; }

bool GraphicsContext::EnsureAvailable() { return IsAvailable() || OffscreenContext::MakeCurrent(); }

}  // namespace engine
