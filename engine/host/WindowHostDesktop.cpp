#include "engine/host/WindowHost.h"

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/core/Console.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"

// The desktop half of the window host: a GL 3.3 core window of its own and a run loop
// that the host drives itself.
namespace engine {

bool WindowHost::Open() {
  if (isOpen()) return true;
  // SDL keeps the display awake by default; here the screen follows Screen::sleepTimeout.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("no display: ") + SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to drivers that draw nowhere: the window would be
  // invisible and the run would last until killed. Asked for by name, they are kept.
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
    error_ = "there is no display to show a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // a display that comes later is found by the next try
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (window_ == nullptr) {
    error_ = std::string("the window cannot be made: ") + SDL_GetError();
    return false;
  }
  if (!CreateContext("no OpenGL 3.3 core context: ")) return false;
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);
  if (float dpi = 0.0f; SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0) {
    Screen::SetDpi(dpi);
  }
  RefreshSize();
  GraphicsContext::Attach(drawableWidth_, drawableHeight_);
  Renderer::Install(scene_);
  Console::Log(std::string("Window ") + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) +
               " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

Rect WindowHost::SafeArea() const {
  return Rect(0, 0, static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_));
}

void WindowHost::FollowSleepTimeout() {
  if (!isOpen()) return;
  bool keepAwake = Screen::sleepTimeout() == Screen::kNeverSleep;
  if (keepAwake && SDL_IsScreenSaverEnabled()) SDL_DisableScreenSaver();
  if (!keepAwake && !SDL_IsScreenSaverEnabled()) SDL_EnableScreenSaver();
}

bool WindowHost::keepsScreenAwake() const { return isOpen() && !SDL_IsScreenSaverEnabled(); }

int WindowHost::Run(int maxFrames) {
  return FrameLoop::Run(scene_, beforeFrame, [this] { Step(); }, maxFrames);
}

}  // namespace engine
