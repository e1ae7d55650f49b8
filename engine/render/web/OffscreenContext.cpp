#include "engine/render/OffscreenContext.h"

namespace engine {
namespace {

const std::string& Reason() {
  static const std::string reason = "the page draws only into its canvas";
  return reason;
}

}  // namespace

// The page's window host attaches the canvas's WebGL2 context before anything draws, and
// captures read from its framebuffers; there is no context without a canvas.
bool OffscreenContext::MakeCurrent() { return false; }

bool OffscreenContext::IsCreated() { return false; }

const std::string& OffscreenContext::lastError() { return Reason(); }

}  // namespace engine
