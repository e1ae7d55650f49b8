#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/host/FrameClock.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Scene;

// Runs a scene in an SDL2 window with a GL 3.3 core context: events become engine input
// (the left mouse button acts as one finger; touch fingers likewise; the wheel; keys),
// the shared frame loop runs at the target frame rate and the renderer draws each frame
// into the window. Closing the window asks the application to quit; Run then ends with
// the scene's quit callbacks.
class WindowHost {
 public:
  struct Options {
    int width = 540;  // window size in points; the drawable may have more pixels (high DPI)
    int height = 960;
    std::string title = "Dice Table";
    bool resizable = true;
    bool vsync = true;
    int msaaSamples = 4;
    bool hidden = false;  // for tests: a window that is never shown
  };

  // fixedDelta > 0 gives every frame that delta; 0 uses real time.
  WindowHost(Scene& scene, Options options, float fixedDelta = 0.0f);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Creates the window and its context, installs the renderer and sets the screen size.
  // False with the reason in error() when there is no display or no GL 3.3.
  bool Open();
  bool isOpen() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }

  // Called before each frame; the script driver feeds input here. Returning false stops.
  std::function<bool()> beforeFrame;

  // Handles every waiting window event.
  void PumpEvents();
  // Turns one SDL event into engine input, screen size changes or a quit request.
  void HandleEvent(const SDL_Event& event);
  // One frame: events, the frame loop, drawing, presenting, waiting for the frame rate.
  void Step();
  // Runs until quit is requested, the hook says stop or maxFrames frames ran (-1: no
  // limit); then runs the quit callbacks. Returns the number of frames run.
  int Run(int maxFrames = -1);

  // Drawable size in pixels (what the screen reports) and window size in points.
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // The display's screen saver is held off (Screen::sleepTimeout is kNeverSleep).
  bool keepsScreenAwake() const;

 private:
  // The window's GL context, multisampled as the options ask, else without (multisampling
  // is a nicety: without it the picture is only less smooth). On failure the window goes
  // and error() starts with `failure`.
  bool CreateContext(const char* failure);
  void RefreshSize();
  // The part of the drawable the platform leaves free of notches and bars, in pixels.
  Rect SafeArea() const;
  // Holds the screen saver off while the screen's sleep time-out says never, after each frame.
  void FollowSleepTimeout();
  Vector2 PointerFromWindow(float x, float y) const;
  Vector2 PointerFromTouch(float x, float y) const;

  Scene& scene_;
  Options options_;
  FrameClock clock_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string error_;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  bool mouseDown_ = false;
  std::optional<std::int64_t> activeFinger_;
};

}  // namespace engine
