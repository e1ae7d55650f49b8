/*
 * An endless tween swings the arrow, while two UI ray casts per frame decide whether it is seen.
 * Each corner of the rectangle goes from the parent's local space to world, then to the screen,
 * and the box hit there is checked by tag.
 */
#include "dice/DiceScrollAllow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TouchBox.h"

void DiceScrollAllow::Start() {
  if (!rootTrans) return;
  engine::Tween::MoveTo(*rootTrans, engine::TweenArgs::Hash("x", moveX, "time", moveTime, "islocal", true, "easetype",
                                                            engine::EaseType::EaseInOutQuad, "looptype",
                                                            engine::LoopType::PingPong));
}

void DiceScrollAllow::Update() {
  bool under = IsCollidion();
  // With items under it on frames 1 and 2 only, the arrow shows on frames 1 to 3 and hides on 4.
  if (viewRoot) viewRoot->SetActive(under || isLastView);
  isLastView = under;
}

bool DiceScrollAllow::IsCollidion() {
  if (!engine::WidgetCamera::current(scene())) return false;
  engine::Vector3 at = transform().localPosition;
  engine::Vector3 low = at + engine::Vector3(hitRect.xMin(), hitRect.yMin(), 0.0f);
  engine::Vector3 high = at + engine::Vector3(hitRect.xMax(), hitRect.yMax(), 0.0f);
  engine::Transform* parent = transform().parent();
  // The corners are built from localPosition, so the parent's transform applies and the arrow's
  // own scale and rotation do not.
  auto toWorld = [parent](engine::Vector3 local) { return parent ? parent->TransformPoint(local) : local; };
  return IsCollidionSub(toWorld(low)) || IsCollidionSub(toWorld(high));
}

bool DiceScrollAllow::IsCollidionSub(engine::Vector3 worldPoint) {
  engine::WidgetCamera* uiCamera = engine::WidgetCamera::current(scene());
  engine::Camera* view = uiCamera ? uiCamera->camera() : nullptr;
  if (!view) return false;
  engine::Vector3 screen = view->WorldToScreenPoint(worldPoint);
  hit = engine::WidgetCamera::Raycast(scene(), {screen.x, screen.y});
  return hit && hit->box && hit->box->gameObject().CompareTag(itemTagName);
}
