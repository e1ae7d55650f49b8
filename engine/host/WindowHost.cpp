/*
 * Connects an SDL window to the engine. Open makes the window and GL context, publishes the screen
 * size and installs the renderer. Each Step then drains SDL's events through HandleEvent, runs the
 * shared frame loop and swaps the buffers. Mouse and finger input are both converted to drawable
 * pixels with the origin at the bottom left and fed as one pointer. RefreshSize keeps the sizes
 * used by that conversion current.
 */
#include "engine/host/WindowHost.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Keys without a counterpart give None, which HandleEvent drops. Both Enter keys map to Return.
KeyCode KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    default: break;
  }
  // Relies on F1 to F12 being consecutive in both enums: SDLK_F5 is 4 past SDLK_F1, so it gives
  // KeyCode::F1 + 4.
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
  }
  return KeyCode::None;
}

// With 0 samples multisampling is switched off. A failure leaves context null, so the caller can
// try again with other settings.
bool CreateContext(SDL_Window* window, int samples, void*& context) {
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  context = SDL_GL_CreateContext(window);
  return context != nullptr;
}

}  // namespace

// No SDL call happens here. The sizes start from the options and hold until RefreshSize reads the
// real ones. They read options_, not the moved-from parameter, which works because options_ is
// declared before them.
WindowHost::WindowHost(Scene& scene, Options options, float fixedDelta)
    : scene_(scene),
      options_(std::move(options)),
      clock_(fixedDelta),
      drawableWidth_(options_.width),
      drawableHeight_(options_.height),
      windowWidth_(options_.width),
      windowHeight_(options_.height){
  // A fixed delta must not be mixed with wall-clock time, so the scene uses the wall clock just
  // for measured deltas.
  scene_.time().UseWallClock(!clock_.isFixed());
}

// Teardown runs in reverse order of Open: the graphics context is detached while the GL context
// still exists, and that context goes before its window.
WindowHost::~WindowHost() {
  if (context_ != nullptr) {
    GraphicsContext::Detach();
    SDL_GL_DeleteContext(context_);
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  // The video subsystem stays up: quitting it unloads the GL driver, whose own leftovers
  // then cannot be told apart from ours by the leak checker.
}

// Calling it again on an open window changes nothing. After a failure window_ is null, so isOpen()
// stays false and Open can be retried.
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
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // With high DPI allowed, the drawable can be larger than the window: 540 points may be 1080
  // pixels.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (window_ == nullptr) {
    error_ = std::string("the window cannot be made: ") + SDL_GetError();
    return false;
  }
  // Multisampling is a nicety: without it the picture is only less smooth.
  if (!CreateContext(window_, options_.msaaSamples, context_) && !CreateContext(window_, 0, context_)) {
    error_ = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    // isOpen() tests this pointer, so it must not keep the destroyed window.
    window_ = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);
  // If the display can't tell its DPI, the screen keeps the value it had.
  if (float dpi = 0.0f; SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0) {
    Screen::SetDpi(dpi);
  }
  // Attach needs the drawable size in pixels, which is known after this call.
  RefreshSize();
  GraphicsContext::Attach(drawableWidth_, drawableHeight_);
  Renderer::Install(scene_);
  Console::Log(std::string("Window ") + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) +
               " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

// Window size and drawable size are read together because PointerFromWindow uses their ratio. The
// safe area is the full drawable.
void WindowHost::RefreshSize() {
  if (window_ == nullptr) return;
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  Screen::SetSize(drawableWidth_, drawableHeight_);
  Screen::SetSafeArea(Rect(0, 0, static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)));
  if (GraphicsContext::IsAvailable()) GraphicsContext::Resize(drawableWidth_, drawableHeight_);
}

// Mouse positions come in window points from the top left. With a 540x960 window and a 1080x1920
// drawable, (100, 200) scales by 2 and flips to (200, 1520). A zero window size uses scale 1 to
// avoid dividing by zero.
Vector2 WindowHost::PointerFromWindow(float x, float y) const {
  float scaleX = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.0f;
  float scaleY = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_) : 1.0f;
  return {x * scaleX, static_cast<float>(drawableHeight_) - y * scaleY};
}

// Finger positions are fractions from 0 to 1, so the window size plays no part: (0.25, 0.25) on
// 1080x1920 gives (270, 1440).
Vector2 WindowHost::PointerFromTouch(float x, float y) const {
  return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

void WindowHost::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
      // SDL sends this for resizes by the user and by the program alike.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events; SDL's mouse copies of them would count twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // A second press or an unmatched release is dropped, so Began and Ended stay paired.
      if (down == mouseDown_) break;
      mouseDown_ = down;
      Input::FeedPointer({down ? PointerEvent::Phase::Began : PointerEvent::Phase::Ended, 0,
                          PointerFromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
      break;
    }
    case SDL_MOUSEMOTION:
      // Motion counts as a touch just while the button is held; hovering feeds nothing.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      Input::FeedPointer({PointerEvent::Phase::Moved, 0,
                          PointerFromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      std::int64_t finger = event.tfinger.fingerId;
      // The first finger down claims the pointer until it lifts, unless the mouse is already
      // pressing.
      if (event.type == SDL_FINGERDOWN && !activeFinger_ && !mouseDown_) activeFinger_ = finger;
      // With no claimed finger the optional is empty and equals no id, so stray motion and lifts
      // stop here too.
      if (activeFinger_ != finger) break;  // one finger at a time
      PointerEvent::Phase phase = event.type == SDL_FINGERDOWN   ? PointerEvent::Phase::Began
                                  : event.type == SDL_FINGERUP   ? PointerEvent::Phase::Ended
                                                                 : PointerEvent::Phase::Moved;
      Input::FeedPointer({phase, 0, PointerFromTouch(event.tfinger.x, event.tfinger.y)});
      // Released after the Ended event is fed. Another finger still resting on the screen stays
      // ignored until it is pressed anew.
      if (event.type == SDL_FINGERUP) activeFinger_.reset();
      break;
    }
    case SDL_MOUSEWHEEL: {
      float amount = event.wheel.preciseY;
      // Flipped scrolling reverses the sign; negating it gives the same direction on each setting.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
      Input::FeedWheel(amount);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Held keys repeat in SDL; just the first press is passed on.
      if (event.key.repeat != 0) break;
      if (KeyCode key = KeyOf(event.key.keysym.sym); key != KeyCode::None) {
        Input::FeedKey(key, event.type == SDL_KEYDOWN);
      }
      break;
    default:
      break;
  }
}

void WindowHost::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

// Events go first, so a resize is known before this frame is drawn. The context is made current
// before drawing, and the swap comes after it. Without an open window the scene still advances,
// but nothing is presented.
void WindowHost::Step() {
  PumpEvents();
  if (isOpen()) SDL_GL_MakeCurrent(window_, context_);
  FrameLoop::Step(scene_, clock_.NextDelta());
  FollowSleepTimeout();
  if (isOpen()) SDL_GL_SwapWindow(window_);
}

// Compares with SDL's own state, so SDL is called just when the setting has to change.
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
