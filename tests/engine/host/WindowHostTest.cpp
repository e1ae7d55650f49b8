/*
 * Checks how the window host turns SDL events into engine input, and how it opens, draws, resizes
 * and closes a real window. The InputFeed tests pass hand-made events straight to HandleEvent on a
 * host that is never opened, so they need no display. The WindowHostDisplay tests open a window
 * and are skipped where that is impossible. Input, Screen and Application hold static state, so
 * the fixtures reset what their tests change.
 */
#include "engine/host/WindowHost.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

class InputFeed : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  // Events fed since the last frame, as the next frame sees them.
  static std::vector<PointerEvent> NextFramePointers() {
    // Fed events wait until a frame begins; without this call pointerEvents would still show the
    // previous frame.
    Input::BeginFrame();
    return Input::pointerEvents();
  }

  // The defaults describe the left button of an ordinary mouse. Tests pass another which or button
  // to make events that should be ignored.
  static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
  }

  // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
  // mouse's window coordinates.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }

  static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
  }

  Scene scene;
  // Built from scene, so it is declared after it and destroyed before it.
  WindowHost host{scene, WindowHost::Options{}};  // never opened: 540 x 960, one pixel per point
};

TEST_F(InputFeed, MouseActsAsOneFingerWithTheOriginAtTheBottomLeft) {
  host.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 120;
  motion.motion.y = 80;
  host.HandleEvent(motion);
  host.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 120, 80));
  host.HandleEvent(motion);  // hovering with no button down is no touch
  auto events = NextFramePointers();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].phase, PointerEvent::Phase::Began);
  // SDL counts y downwards from the top and the engine upwards from the bottom, so 60 becomes 900.
  EXPECT_EQ(events[0].position, Vector2(100, 960 - 60));
  EXPECT_EQ(events[1].phase, PointerEvent::Phase::Moved);
  EXPECT_EQ(events[1].position, Vector2(120, 960 - 80));
  EXPECT_EQ(events[2].phase, PointerEvent::Phase::Ended);
}

TEST_F(InputFeed, OtherButtonsAndMouseCopiesOfTouchesAreIgnored) {
  host.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
  // SDL can send a mouse event along with each touch, marked by this id. Accepting it would report
  // one finger twice.
  host.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(NextFramePointers().empty());
}

TEST_F(InputFeed, FirstFingerIsTrackedAndLaterFingersAreIgnored) {
  host.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
  host.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  host.HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  // Lifting the ignored finger must not end the touch of finger 7, so releases are matched by id
  // as well.
  host.HandleEvent(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
  host.HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.75f));
  auto events = NextFramePointers();
  ASSERT_EQ(events.size(), 3u);
  // 0.25 x 540 = 135, and y is flipped: (1 - 0.25) x 960 = 720.
  EXPECT_EQ(events[0].position, Vector2(135, 720));
  EXPECT_EQ(events[1].phase, PointerEvent::Phase::Moved);
  EXPECT_EQ(events[2].phase, PointerEvent::Phase::Ended);
  // 0.5 x 540 = 270 and (1 - 0.75) x 960 = 240: the end carries the lift's own position, not that
  // of the last move.
  EXPECT_EQ(events[2].position, Vector2(270, 240));
  // After the first finger lifted, a new one is followed again.
  host.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f));
  ASSERT_EQ(NextFramePointers().size(), 1u);
}

TEST_F(InputFeed, BothControlKeysAndFunctionKeysAreReported) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  // Each key goes through a whole press and release, so it is up again before the next case.
  for (Case c : {Case{SDLK_LCTRL, KeyCode::LeftControl}, Case{SDLK_RCTRL, KeyCode::RightControl},
                 Case{SDLK_F12, KeyCode::F12}, Case{SDLK_RETURN, KeyCode::Return}, Case{SDLK_SPACE, KeyCode::Space}}) {
    host.HandleEvent(Key(SDL_KEYDOWN, c.sdl));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
    host.HandleEvent(Key(SDL_KEYDOWN, c.sdl, 1));  // auto-repeat is not a new press
    host.HandleEvent(Key(SDL_KEYUP, c.sdl));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(c.key)) << SDL_GetKeyName(c.sdl);
    EXPECT_FALSE(Input::GetKey(c.key)) << SDL_GetKeyName(c.sdl);
  }
}

TEST_F(InputFeed, WheelFollowsTheSystemsScrollDirection) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.5f;
  host.HandleEvent(wheel);
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  wheel.wheel.preciseY = 0.5f;
  host.HandleEvent(wheel);
  Input::BeginFrame();
  // The flipped event counts with the opposite sign, and both events add up within one frame: 1.5
  // - 0.5 = 1.0.
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 1.0f);
}

TEST_F(InputFeed, ClosingTheWindowAsksToQuit) {
  // A request left by an earlier test would make the check below pass without the event.
  Application::ClearQuitRequest();
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  host.HandleEvent(close);
  EXPECT_TRUE(Application::IsQuitRequested());
  Application::ClearQuitRequest();
}

// Counts the quit callbacks the scene runs.
class QuitProbe : public Component {
 public:
  // A count, not a flag, so that callbacks run twice would show.
  int quits = 0;

 protected:
  void OnApplicationQuit() override { ++quits; }
};

// Without a display the window is refused with a reason, instead of an invisible window
// that runs until it is killed.
TEST(WindowHostWithoutDisplay, OpeningSaysThereIsNoDisplay) {
  // Copied into strings, because the pointers from getenv may not survive the changes to the
  // environment below.
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  Scene scene;
  WindowHost host(scene, WindowHost::Options{}, 1.0f / 60.0f);
  // The result is only stored here. The variables are put back before any check or skip can leave
  // the test, so later tests find their display again.
  bool opened = host.Open();
  if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) ::setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  // With a driver named in this variable, SDL may open a window without any display, so the
  // refusal cannot be expected.
  if (std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "a video driver is asked for by name";
  EXPECT_FALSE(opened);
  EXPECT_NE(host.error().find("no display"), std::string::npos) << host.error();
}

// Opens a real window for each test. A skip in SetUp keeps the test body from running, but
// TearDown still runs, so it has to cope with a host that was never made.
class WindowHostDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL would fall back to its offscreen video driver; these tests are about a display.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      GTEST_SKIP() << "no display (the xvfb-run variant of this test opens one)";
    }
    Application::ClearQuitRequest();
    WindowHost::Options options;
    // Without vsync, presenting a frame does not wait for the display's refresh.
    options.vsync = false;
    host = std::make_unique<WindowHost>(scene, options, 1.0f / 60.0f);
    if (!host->Open()) GTEST_SKIP() << "no display: " << host->error();
  }
  void TearDown() override {
    // Closes this test's window before the scene it refers to goes away and before the next test
    // opens its own.
    host.reset();
    Application::ClearQuitRequest();
  }

  Scene scene;
  std::unique_ptr<WindowHost> host;
};

TEST_F(WindowHostDisplay, OpensAPortraitWindowAndDrawsTheSceneIntoIt) {
  // The engine's screen size is the drawable size in pixels, which can differ from the window's
  // size in points.
  EXPECT_EQ(Screen::width(), host->drawableWidth());
  EXPECT_EQ(Screen::height(), host->drawableHeight());
  EXPECT_LT(Screen::width(), Screen::height());
  EXPECT_TRUE(GraphicsContext::IsAvailable());
  GameObject& cameraObject = scene.CreateGameObject("Camera");
  cameraObject.transform().SetPosition({0, 0, 5});
  cameraObject.transform().LookAt({0, 0, 0});
  auto* camera = cameraObject.AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color(0, 0, 0.5f, 1);
  scene.CreateGameObject("Light").AddComponent<Light>();
  auto* cube = scene.CreateGameObject("Cube").AddComponent<MeshRenderer>();
  // The cube spans -1 to 1 and the camera looks at it from 5 units away, so it covers the middle
  // of the picture and leaves the corners to the background.
  cube->mesh = Mesh::Cube(2.0f);
  // An unlit material shows its plain colour, so the pixel check does not depend on the light.
  cube->materials.push_back(std::make_shared<Material>("unlit", Color(1, 1, 0)));
  auto* probe = scene.CreateGameObject("Probe").AddComponent<QuitProbe>();
  EXPECT_EQ(host->Run(3), 3);
  EXPECT_EQ(probe->quits, 1) << "Run ends with the quit callbacks";
  Renderer* renderer = Renderer::Of(scene);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->lastFrame().cameras, 1);
  EXPECT_GE(renderer->lastFrame().drawCalls, 1);
  // What the window's framebuffer holds after a frame: the cube in the middle, the
  // background at the corner (read before presenting, while the back buffer is defined).
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Draws once more without presenting, since the back buffer's content is undefined after a swap.
  renderer->DrawFrame(scene, Screen::width(), Screen::height());
  std::uint8_t middle[4] = {};
  std::uint8_t corner[4] = {};
  // Reads come from the back buffer, where the frame was just drawn.
  glReadBuffer(GL_BACK);
  glReadPixels(Screen::width() / 2, Screen::height() / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, middle);
  glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
  EXPECT_GT(middle[0], 200);
  EXPECT_GT(middle[1], 200);
  // The cube is yellow, so red and green are high and blue is low; the background's blue would
  // fail here.
  EXPECT_LT(middle[2], 60);
  // The background's blue of 0.5 is 127.5 out of 255; the margin of 3 allows for rounding.
  EXPECT_NEAR(corner[2], 128, 3);
}

TEST_F(WindowHostDisplay, ResizingTheWindowResizesTheScreen) {
  // The host does not hand out its window here, so it is found through the GL context that Open
  // made current.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 600, 800);
  // The window system may apply a new size some time after the call. The loop gives it up to 30
  // frames with 10 ms pauses, about 0.3 s, and leaves as soon as the width is right.
  for (int frame = 0; frame < 30 && Screen::width() != 600; ++frame) {
    host->Step();
    SDL_Delay(10);
  }
  EXPECT_EQ(Screen::width(), host->drawableWidth());
  EXPECT_EQ(Screen::height(), host->drawableHeight());
  EXPECT_EQ(Screen::width(), 600);
  EXPECT_EQ(Screen::height(), 800);
  EXPECT_EQ(GraphicsContext::drawableWidth(), 600);
}

TEST_F(WindowHostDisplay, PushedEventsReachTheFrameAndClosingEndsTheRun) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 10;
  press.button.y = 20;
  // SDL copies the event into its queue, and the next Step takes it out, so this also covers the
  // polling that the HandleEvent tests bypass.
  SDL_PushEvent(&press);
  host->Step();
  // The X server may add motion of its own after the press.
  ASSERT_GE(Input::pointerEvents().size(), 1u);
  EXPECT_EQ(Input::pointerEvents()[0].phase, PointerEvent::Phase::Began);
  // 20 from the top is the height minus 20 from the bottom.
  EXPECT_NEAR(Input::pointerEvents()[0].position.y, static_cast<float>(host->drawableHeight()) - 20.0f, 2.0f);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The request is still in the queue when Run starts, so the first frame picks it up, finishes
  // and is counted.
  EXPECT_EQ(host->Run(100), 1) << "the frame that saw the close request is the last";
}

TEST_F(WindowHostDisplay, TheScreenSaverIsHeldOffOnlyWhileTheSleepTimeOutSaysNever) {
  Screen::SetSleepTimeout(Screen::kSystemSetting);
  host->Step();
  EXPECT_FALSE(host->keepsScreenAwake()) << "a window alone leaves the system setting in charge";
  Screen::SetSleepTimeout(Screen::kNeverSleep);
  // The setting takes effect on the host during a frame, so each change is followed by a Step
  // before the check.
  host->Step();
  EXPECT_TRUE(host->keepsScreenAwake());
  // Shows that the hold is released again, and also leaves the static setting as the system's for
  // later tests.
  Screen::SetSleepTimeout(Screen::kSystemSetting);
  host->Step();
  EXPECT_FALSE(host->keepsScreenAwake());
}

}  // namespace
