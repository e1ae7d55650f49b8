/*
 * Collects events as they are fed and turns them into a stable picture of one frame. Pointer
 * events, key edges and wheel movement wait in the fed fields until BeginFrame moves them to the
 * fields the queries read. The held state of keys and the acceleration skip that step and change
 * as soon as they are set.
 */
#include "engine/device/Input.h"

namespace engine {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

struct InputState {
  std::vector<PointerEvent> fed;
  std::vector<PointerEvent> frame;
  bool touching = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  Vector2 position;
  std::array<bool, kKeyCount> keys{};
  std::array<bool, kKeyCount> keysAtFrame{};
  std::array<bool, kKeyCount> keysPrevious{};
  // Edges are latched apart from the held state: a key pressed and released between two frames
  // reports both GetKeyDown and GetKeyUp, though GetKey is already false.
  std::array<bool, kKeyCount> downFed{};
  std::array<bool, kKeyCount> upFed{};
  std::array<bool, kKeyCount> downThisFrame{};
  std::array<bool, kKeyCount> upThisFrame{};
  float wheelFed = 0.0f;
  float wheel = 0.0f;
  Vector3 acceleration{0.0f, -1.0f, 0.0f};
  bool multiTouch = true;
};

InputState& State() {
  static InputState state;
  return state;
}

std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

}  // namespace

void Input::FeedPointer(const PointerEvent& event) { State().fed.push_back(event); }

void Input::FeedKey(KeyCode key, bool down) {
  InputState& state = State();
  // None and Count stand for no real key, so they are ignored.
  if (key == KeyCode::None || key == KeyCode::Count) return;
  // Marks an edge just when the state changes, so repeated down events for a held key do not count
  // as new presses.
  if (down && !state.keys[Index(key)]) state.downFed[Index(key)] = true;
  if (!down && state.keys[Index(key)]) state.upFed[Index(key)] = true;
  state.keys[Index(key)] = down;
}

// Movements add up until the next frame: 1, 1 and -0.5 are read as 1.5.
void Input::FeedWheel(float delta) { State().wheelFed += delta; }
void Input::SetAcceleration(Vector3 acceleration) { State().acceleration = acceleration; }

void Input::BeginFrame() {
  InputState& state = State();
  // Swapping hands over the events without copying and lets both vectors keep reusing their
  // memory; the old frame's events, now in fed, must then be cleared.
  state.frame.swap(state.fed);
  state.fed.clear();
  state.pressedThisFrame = false;
  state.releasedThisFrame = false;
  for (const PointerEvent& event : state.frame) {
    // The last event decides the position; a frame without events keeps the earlier one.
    state.position = event.position;
    if (event.phase == PointerEvent::Phase::Began) {
      state.touching = true;
      // The flags are not undone by later events, so a tap that begins and ends within one frame
      // sets both, while touching ends up false.
      state.pressedThisFrame = true;
    } else if (event.phase == PointerEvent::Phase::Ended || event.phase == PointerEvent::Phase::Canceled) {
      state.touching = false;
      state.releasedThisFrame = true;
    }
  }
  state.downThisFrame = state.downFed;
  state.upThisFrame = state.upFed;
  // Cleared once copied, so an edge lasts for exactly one frame.
  state.downFed.fill(false);
  state.upFed.fill(false);
  state.wheel = state.wheelFed;
  state.wheelFed = 0.0f;
}

void Input::Reset() { State() = InputState(); }

const std::vector<PointerEvent>& Input::pointerEvents() { return State().frame; }
bool Input::touching() { return State().touching; }
Vector2 Input::pointerPosition() { return State().position; }
bool Input::GetMouseButtonDown() { return State().pressedThisFrame; }
bool Input::GetMouseButtonUp() { return State().releasedThisFrame; }
bool Input::GetKey(KeyCode key) { return State().keys[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return State().downThisFrame[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().upThisFrame[Index(key)]; }
float Input::mouseScrollDelta() { return State().wheel; }
Vector3 Input::acceleration() { return State().acceleration; }
bool Input::multiTouchEnabled() { return State().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }

}  // namespace engine
