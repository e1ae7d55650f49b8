/*
 * Creates one windowless OpenGL context through EGL and makes it current on request. The first
 * MakeCurrent runs Create, which goes from display to configuration to context; later calls reuse
 * the result kept in the shared state. After success it attaches itself to GraphicsContext unless
 * another context is already attached.
 */
#include "engine/render/OffscreenContext.h"

#include <epoxy/egl.h>

#include "engine/core/Console.h"
#include "engine/render/GraphicsContext.h"

namespace engine {
namespace {

struct State {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  // Set before the first attempt, so a failed creation is neither repeated nor reported again.
  bool tried = false;
  std::string error;
};

State& TheState() {
  static State state;
  return state;
}

bool Fail(State& state, std::string reason) {
  state.error = std::move(reason);
  Console::Error("Offscreen rendering is not available: " + state.error);
  return false;
}

EGLDisplay SurfacelessDisplay() {
  // Passing no display asks for client extensions, the only ones that can be queried before a
  // display exists.
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base")) {
    return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  }
  return eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

bool Create(State& state) {
  state.display = SurfacelessDisplay();
  if (state.display == EGL_NO_DISPLAY) return Fail(state, "EGL has no surfaceless platform");
  EGLint major = 0;
  EGLint minor = 0;
  if (!eglInitialize(state.display, &major, &minor)) return Fail(state, "eglInitialize failed");
  // EGL creates OpenGL ES contexts unless told otherwise, so this must come before
  // eglCreateContext.
  if (!eglBindAPI(EGL_OPENGL_API)) return Fail(state, "EGL cannot bind desktop OpenGL");
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // With this extension a context needs no configuration, and the choice below is skipped with
  // config left null.
  bool noConfig = epoxy_has_egl_extension(state.display, "EGL_KHR_no_config_context");
  if (!noConfig && (!eglChooseConfig(state.display, configAttributes, &config, 1, &count) || count == 0)) {
    return Fail(state, "no EGL configuration renders OpenGL");
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3,
                                      EGL_CONTEXT_MINOR_VERSION, 3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                      EGL_NONE};
  state.context = eglCreateContext(state.display, noConfig ? EGL_NO_CONFIG_KHR : config, EGL_NO_CONTEXT,
                                   contextAttributes);
  if (state.context == EGL_NO_CONTEXT) return Fail(state, "no OpenGL 3.3 core context");
  return true;
}

}  // namespace

bool OffscreenContext::MakeCurrent() {
  State& state = TheState();
  if (!state.tried) {
    state.tried = true;
    if (!Create(state)) return false;
  }
  // Catches later calls after a failed creation; they return false quietly while the stored error
  // stays readable.
  if (state.context == EGL_NO_CONTEXT) return false;
  if (!eglMakeCurrent(state.display, EGL_NO_SURFACE, EGL_NO_SURFACE, state.context)) {
    return Fail(state, "eglMakeCurrent failed");
  }
  // Attaching raises the context generation, which discards GPU copies, so it happens only when
  // nothing is attached. The size 0 x 0 says there is no default framebuffer to draw to.
  if (!GraphicsContext::IsAvailable()) GraphicsContext::Attach(0, 0);
  return true;
}

bool OffscreenContext::IsCreated() { return TheState().context != EGL_NO_CONTEXT; }

const std::string& OffscreenContext::lastError() { return TheState().error; }

}  // namespace engine
