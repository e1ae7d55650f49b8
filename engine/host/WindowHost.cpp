/*
 * Each frame drains the SDL event queue into pointer, wheel and key input, runs the scene's frame
 * and swaps the buffers. Pointer positions arrive in window points or as fractions of the window
 * and leave as drawable pixels with y counted from the bottom, so they depend on the sizes
 * RefreshSize last stored. The left button and a single tracked finger both feed one pointer, and
 * mouseDown_ and activeFinger_ keep its press and release in pairs. Without an open window the
 * frame still runs, but nothing is presented.
 */
#include "engine/host/WindowHost.h"

#include <SDL.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/GraphicsContext.h"

// The half of the window host that every platform shares: SDL's events turned into engine
// input, one frame, and closing the window. Opening the window, its size and the run loop are the platform's
// (WindowHostDesktop.cpp, web/WindowHostWeb.cpp).
namespace engine {
namespace {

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
  // SDL numbers F1 to F12 consecutively, so the offset carries over: SDLK_F3 is 2 past SDLK_F1 and
  // becomes KeyCode::F1 + 2. This needs KeyCode to keep its F keys consecutive too.
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
  }
  return KeyCode::None;
}

}  // namespace

WindowHost::~WindowHost() {
  // The renderer's side is detached while the GL context still exists, and the context goes before
  // the window it was made for.
  if (context_ != nullptr) {
    GraphicsContext::Detach();
    SDL_GL_DeleteContext(context_);
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  // The video subsystem stays up: quitting it unloads the GL driver, whose own leftovers
  // then cannot be told apart from ours by the leak checker.
}

bool WindowHost::CreateContext(const char* failure) {
  // SDL reads these attributes when the context is created, so each pass sets them again. With
  // msaaSamples at 4, the passes ask for 4 samples and then for none.
  for (int samples : {options_.msaaSamples, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    context_ = SDL_GL_CreateContext(window_);
    if (context_ != nullptr) return true;
  }
  // The error text is taken before the window is destroyed, since later SDL calls may replace it.
  // The null window_ makes isOpen() false again.
  error_ = std::string(failure) + SDL_GetError();
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  return false;
}

void WindowHost::RefreshSize() {
  if (window_ == nullptr) return;
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  Screen::SetSize(drawableWidth_, drawableHeight_);
  // SafeArea works from the size members, so it has to come after they are read.
  Screen::SetSafeArea(SafeArea());
  // Open calls this before GraphicsContext::Attach, which then receives the fresh size itself;
  // later calls pass the new size on here.
  if (GraphicsContext::IsAvailable()) GraphicsContext::Resize(drawableWidth_, drawableHeight_);
}

WindowHost::WindowHost(Scene& scene, Options options, float fixedDelta)
    : scene_(scene),
      options_(std::move(options)),
      clock_(fixedDelta),
      drawableWidth_(options_.width),
      drawableHeight_(options_.height),
      windowWidth_(options_.width),
      windowHeight_(options_.height){
  // The sizes above start at the options' values, which keeps the pointer scale at 1 until
  // RefreshSize reads the real ones. Scene time follows the wall clock only when the frame delta
  // is not fixed.
  scene_.time().UseWallClock(!clock_.isFixed());
}

// Scales points to pixels and flips y. With a 540x960 window and a 1080x1920 drawable, (270, 240)
// becomes (540, 1920 - 480) = (540, 1440). A zero window size falls back to scale 1 instead of
// dividing by zero.
Vector2 WindowHost::PointerFromWindow(float x, float y) const {
  float scaleX = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.0f;
  float scaleY = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_) : 1.0f;
  return {x * scaleX, static_cast<float>(drawableHeight_) - y * scaleY};
}

// SDL gives touches as fractions of the window with y downwards, so no window size is needed: on a
// 1080x1920 drawable, (0.25, 0.25) becomes (270, 1440).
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
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events; SDL's mouse copies of them would count twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Drops a release without a press and a press while already down, so Began and Ended
      // alternate for the mouse.
      if (down == mouseDown_) break;
      mouseDown_ = down;
      Input::FeedPointer({down ? PointerEvent::Phase::Began : PointerEvent::Phase::Ended, 0,
                          PointerFromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
      break;
    }
    case SDL_MOUSEMOTION:
      // Motion counts only as a drag; hovering feeds nothing.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      Input::FeedPointer({PointerEvent::Phase::Moved, 0,
                          PointerFromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      std::int64_t finger = event.tfinger.fingerId;
      // A finger is adopted only when it lands while no other finger and no mouse press is in
      // progress. An empty activeFinger_ equals no id, so the check below also drops the moves and
      // the lift of fingers that were never adopted.
      if (event.type == SDL_FINGERDOWN && !activeFinger_ && !mouseDown_) activeFinger_ = finger;
      if (activeFinger_ != finger) break;  // one finger at a time
      PointerEvent::Phase phase = event.type == SDL_FINGERDOWN   ? PointerEvent::Phase::Began
                                  : event.type == SDL_FINGERUP   ? PointerEvent::Phase::Ended
                                                                 : PointerEvent::Phase::Moved;
      Input::FeedPointer({phase, 0, PointerFromTouch(event.tfinger.x, event.tfinger.y)});
      // Cleared after the Ended event is fed, so that the next finger to land can take over.
      if (event.type == SDL_FINGERUP) activeFinger_.reset();
      break;
    }
    case SDL_MOUSEWHEEL: {
      float amount = event.wheel.preciseY;
      // SDL reports flipped (natural) scrolling with the opposite sign; negating it gives one
      // direction for both settings.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
      Input::FeedWheel(amount);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so a held key feeds a single key-down.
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

void WindowHost::Step() {
  // Events come first so that this frame's scripts see the newest input and window size.
  PumpEvents();
  if (isOpen()) SDL_GL_MakeCurrent(window_, context_);
  FrameLoop::Step(scene_, clock_.NextDelta());
  // Runs after the scripts, so a sleep time-out they changed takes effect in the same frame.
  FollowSleepTimeout();
  if (isOpen()) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
