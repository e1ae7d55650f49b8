#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/device/Accelerometer.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/device/web/DeviceMotionAccelerometer.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"

// The page's half of the window host: SDL's browser backend draws into the page's canvas
// through a WebGL2 (OpenGL ES 3.0) context, the canvas follows the viewport, a rotation and
// the pixel ratio through the page's CSS, and the browser owns the frame loop.
namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

// The page's env(safe-area-inset-*) values in CSS pixels (top, right, bottom, left), read
// from an element whose padding is set to them (web/index.html).
EM_JS(void, ReadSafeAreaInsets, (float* insets), {
  const probe = document.getElementById("safe-area-probe");
  const style = probe ? getComputedStyle(probe) : null;
  ["top", "right", "bottom", "left"].forEach((side, index) => {
    const value = style ? parseFloat(style.getPropertyValue("padding-" + side)) : 0;
    HEAPF32[(insets >> 2) + index] = isFinite(value) ? value : 0;
  });
});

// The browser's back (a phone's back key or gesture) is the program's back key. The page
// keeps an entry of its own on top of the history, so that going back stays on the page.
EM_JS(void, ListenToBrowserBack, (), {
  Module.diceBackPresses = 0;
  history.pushState({diceTable: true}, "");
  window.addEventListener("popstate", () => {
    Module.diceBackPresses++;
    history.pushState({diceTable: true}, "");
  });
});

EM_JS(int, TakeBrowserBack, (), {
  const presses = Module.diceBackPresses;
  Module.diceBackPresses = 0;
  return presses;
});

// A back press is the Escape key held for one frame.
bool backKeyHeld = false;

void FollowBrowserBack() {
  if (backKeyHeld) {
    Input::FeedKey(KeyCode::Escape, false);
    backKeyHeld = false;
  } else if (TakeBrowserBack() > 0) {
    Input::FeedKey(KeyCode::Escape, true);
    backKeyHeld = true;
  }
}

// One frame of the browser's loop. The page has no quit (closing the tab ends it): a
// script that ends or a quit request leaves the table running for the user.
void BrowserFrame(void* host) {
  auto& window = *static_cast<WindowHost*>(host);
  if (window.beforeFrame && !window.beforeFrame()) window.beforeFrame = nullptr;
  Application::ClearQuitRequest();
  FollowBrowserBack();
  window.Step();
}

}  // namespace

bool WindowHost::Open() {
  if (isOpen()) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("the page's canvas cannot be used: ") + SDL_GetError();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The canvas's size comes from the page's CSS; the options' size only when it has none.
  double cssWidth = options_.width;
  double cssHeight = options_.height;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(options_.title.c_str(), 0, 0, static_cast<int>(cssWidth), static_cast<int>(cssHeight), flags);
  if (window_ == nullptr) {
    error_ = std::string("the page's canvas cannot be used: ") + SDL_GetError();
    return false;
  }
  if (!CreateContext("no WebGL2 context: ")) return false;
  SDL_GL_MakeCurrent(window_, context_);
  Screen::SetDpi(static_cast<float>(96.0 * emscripten_get_device_pixel_ratio()));
  RefreshSize();
  GraphicsContext::Attach(drawableWidth_, drawableHeight_);
  Renderer::Install(scene_);
  Application::SetOffersQuit(false);
  ListenToBrowserBack();
  // The page's sensor: the program's later look for the machine's sensors finds none
  // beside it and keeps it.
  Accelerometer::UseSource(std::make_unique<DeviceMotionAccelerometer>());
  Console::Log(std::string("Canvas ") + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) +
               " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

Rect WindowHost::SafeArea() const {
  float insets[4] = {};  // top, right, bottom, left in CSS pixels
  ReadSafeAreaInsets(insets);
  const float scale = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.0f;
  const float left = insets[3] * scale;
  const float bottom = insets[2] * scale;
  return Rect(left, bottom, static_cast<float>(drawableWidth_) - left - insets[1] * scale,
              static_cast<float>(drawableHeight_) - bottom - insets[0] * scale);
}

// The browser decides when the screen dims; a page cannot hold it off without a wake lock.
void WindowHost::FollowSleepTimeout() {}

bool WindowHost::keepsScreenAwake() const { return false; }

// Hands the loop to the browser, one frame per animation frame, and does not return: the
// caller's stack is gone once the browser runs the loop, so whatever the frames use must
// live on the heap.
int WindowHost::Run(int) {
  emscripten_set_main_loop_arg(BrowserFrame, this, 0, true);
  return 0;
}

}  // namespace engine
