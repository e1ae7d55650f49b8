/*
 * Joins UI cameras to drawing and to touch. Enabled cameras stand in one registry shared by all
 * scenes, which is filtered by scene on each query, and hang a drawer on their Camera. Pointer
 * events go one by one through ProcessPointer, which takes a single shared Touch from press over
 * drag to release; Raycast finds the object at the press and again at the release. Events must
 * come in order, since each delta is measured from the position before.
 */
#include "engine/ui/WidgetCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetDrawer.h"
#include "engine/ui/WidgetEvents.h"
#include "engine/ui/TouchBox.h"

namespace engine {

namespace {

std::vector<WidgetCamera*>& registry() {
  static std::vector<WidgetCamera*> list;
  return list;
}

WidgetCamera::Touch& touch() {
  static WidgetCamera::Touch state;
  return state;
}

void Send(GameObject* target, std::string_view message) {
  if (target) target->SendMessage(message);
}

template <class Argument>
void Send(GameObject* target, std::string_view message, Argument argument) {
  if (target) target->SendMessage(message, std::any(argument));
}

}  // namespace

Camera* WidgetCamera::camera() const { return gameObject().GetComponent<Camera>(); }

void WidgetCamera::Awake() { WidgetEvents::Install(scene()); }

void WidgetCamera::OnEnable() {
  registry().push_back(this);
  // The drawer captures this component, so OnDisable has to take it off again; handle 0 stands for
  // no drawer.
  if (Camera* view = camera()) drawerHandle_ = view->AddOverlayDrawer([this](const Camera& c) { Draw(c); });
}

void WidgetCamera::OnDisable() {
  std::erase(registry(), this);
  if (Camera* view = camera(); view && drawerHandle_ != 0) view->RemoveOverlayDrawer(drawerHandle_);
  drawerHandle_ = 0;
}

// The mask limits drawing as well as touches: a layer cleared in it is neither drawn nor hit
// through this camera.
void WidgetCamera::Draw(const Camera& view) { WidgetDrawer::Draw(view, eventReceiverMask); }

// Leaves out those without an active Camera, so that Raycast and the sort below can use camera()
// without a null test.
std::vector<WidgetCamera*> WidgetCamera::cameras(const Scene& scene) {
  std::vector<WidgetCamera*> found;
  for (WidgetCamera* candidate : registry()) {
    if (&candidate->scene() == &scene && candidate->camera() && candidate->camera()->isActiveAndEnabled()) {
      found.push_back(candidate);
    }
  }
  // Cameras of equal depth keep the order in which they were enabled.
  std::stable_sort(found.begin(), found.end(),
                   [](const WidgetCamera* a, const WidgetCamera* b) { return a->camera()->depth > b->camera()->depth; });
  return found;
}

WidgetCamera* WidgetCamera::current(const Scene& scene) {
  // The camera of the last press stays set after the release, so it is the answer until another
  // press replaces it.
  if (WidgetCamera* last = touch().camera.get(); last && &last->scene() == &scene) return last;
  auto all = cameras(scene);
  return all.empty() ? nullptr : all.front();
}

// The layer's bit must be in both masks: a box on layer 5 needs bit 0x20 in each.
bool WidgetCamera::Accepts(const WidgetCamera& uiCamera, const TouchBox& box) {
  std::uint32_t bit = 1u << static_cast<std::uint32_t>(box.gameObject().layer & 31);
  return (uiCamera.camera()->cullingMask & uiCamera.eventReceiverMask & bit) != 0;
}

std::optional<UIHit> WidgetCamera::Raycast(Scene& scene, Vector2 screenPoint) {
  std::vector<TouchBox*> boxes = TouchBox::ActiveBoxes(scene);
  for (WidgetCamera* uiCamera : cameras(scene)) {
    Camera* view = uiCamera->camera();
    if (!view->pixelRect().Contains(screenPoint)) continue;
    Ray ray = view->ScreenPointToRay(screenPoint);
    std::optional<UIHit> best;
    for (TouchBox* box : boxes) {
      if (!Accepts(*uiCamera, *box)) continue;
      std::optional<float> distance = box->Raycast(ray);
      // At equal distance the box found first stays.
      if (!distance || (best && *distance >= best->distance)) continue;
      best = UIHit{box, &box->gameObject(), view, ray.GetPoint(*distance), *distance};
    }
    // A hit ends the search, even if a box under a lower camera would be nearer.
    if (best) return best;
  }
  return std::nullopt;
}

const WidgetCamera::Touch& WidgetCamera::currentTouch() { return touch(); }

void WidgetCamera::ResetTouch() { touch() = Touch{}; }

void WidgetCamera::ProcessPointer(Scene& scene, const PointerEvent& event) {
  Touch& state = touch();
  state.delta = event.position - state.position;
  state.position = event.position;
  switch (event.phase) {
    case PointerEvent::Phase::Began: {
      // A finger that went down again without a lift in between lets go of the old press.
      if (GameObject* stale = state.pressed.get()) Send(stale, "OnPress", false);
      std::optional<UIHit> hit = Raycast(scene, event.position);
      state.pressed = hit ? hit->gameObject : nullptr;
      state.pressPosition = event.position;
      // The jump from the finger's last position to this one does not count as movement.
      state.delta = Vector2::zero();
      state.dragStarted = false;
      state.camera = hit ? hit->camera->gameObject().GetComponent<WidgetCamera>() : nullptr;
      Send(state.pressed.get(), "OnPress", true);
      break;
    }
    case PointerEvent::Phase::Moved: {
      GameObject* pressed = state.pressed.get();
      if (!pressed) break;
      WidgetCamera* owner = state.camera.get();
      float threshold = owner ? owner->dragThreshold : 10.0f;
      // Strictly more than the threshold: with 10, a move of (6, 8) is still a press.
      if (!state.dragStarted && (event.position - state.pressPosition).magnitude() > threshold) {
        state.dragStarted = true;
        Send(pressed, "OnDragStart");
      }
      // Read from the state again, as the OnDragStart handler may have called ResetTouch. The
      // first OnDrag carries the latest step alone, not the whole way since the press.
      if (state.dragStarted) Send(state.pressed.get(), "OnDrag", state.delta);
      break;
    }
    case PointerEvent::Phase::Ended:
    case PointerEvent::Phase::Canceled: {
      GameObject* pressed = state.pressed.get();
      if (!pressed) break;
      Send(pressed, "OnPress", false);
      if (state.dragStarted) Send(state.pressed.get(), "OnDragEnd");
      bool released = event.phase == PointerEvent::Phase::Ended;
      if (released && !state.dragStarted && state.pressed.get()) {
        std::optional<UIHit> hit = Raycast(scene, event.position);
        if (hit && hit->gameObject == state.pressed.get()) Send(state.pressed.get(), "OnClick");
      }
      state.pressed = nullptr;
      state.dragStarted = false;
      break;
    }
  }
}

void WidgetCamera::ProcessInput(Scene& scene) {
  for (const PointerEvent& event : Input::pointerEvents()) ProcessPointer(scene, event);
}

}  // namespace engine
