/*
 * Moves or scales an object over scene time. Start reads the parameters and the present value into
 * a new component, Update turns elapsed time into eased progress and applies it, and Finish
 * removes the component and sends the completion message. Current and Apply choose the same
 * transform property from kind_ and isLocal_, so these two must be set before either is called.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Tween* Tween::MoveTo(GameObject& object, const TweenArgs& args) { return Start(object, Kind::Move, args); }

Tween* Tween::ScaleTo(GameObject& object, const TweenArgs& args) { return Start(object, Kind::Scale, args); }

// Destroys the tweens without going through Finish, so no completion message is sent.
void Tween::Stop(GameObject& object) {
  for (Tween* tween : object.GetComponents<Tween>()) object.scene().Destroy(tween);
}

Tween* Tween::Start(GameObject& object, Kind kind, const TweenArgs& args) {
  for (Tween* running : object.GetComponents<Tween>()) {
    if (running->kind_ == kind) object.scene().Destroy(running);
  }
  auto* tween = object.AddComponent<Tween>();
  tween->kind_ = kind;
  tween->isLocal_ = kind == Kind::Move && args.GetBool("islocal", false);
  tween->duration_ = args.GetFloat("time", 1.0f);
  tween->delay_ = args.GetFloat("delay", 0.0f);
  tween->ease_ = args.GetEase(EaseType::EaseOutQuad);
  tween->loop_ = args.GetLoop(LoopType::None);
  tween->onComplete_ = args.GetString("oncomplete");
  // Taken now, not when the delay ends: changes made to the property during the delay are
  // overwritten once the tween runs.
  tween->from_ = tween->Current();
  tween->to_ = Vector3(args.GetFloat("x", tween->from_.x), args.GetFloat("y", tween->from_.y), args.GetFloat("z", tween->from_.z));
  // Takes effect within this call, whatever the loop type; the returned tween has then already
  // been passed to Destroy.
  if (tween->duration_ <= 0.0f && tween->delay_ <= 0.0f) {
    tween->Apply(tween->to_);
    tween->Finish();
  }
  return tween;
}

Vector3 Tween::Current() const {
  const Transform& t = transform();
  if (kind_ == Kind::Scale) return t.localScale;
  return isLocal_ ? t.localPosition : t.position();
}

void Tween::Apply(Vector3 value) {
  Transform& t = transform();
  if (kind_ == Kind::Scale) {
    t.localScale = value;
  } else if (isLocal_) {
    t.localPosition = value;
  } else {
    t.SetPosition(value);
  }
}

void Tween::Update() {
  elapsed_ += scene().time().deltaTime();
  if (elapsed_ < delay_) return;
  float run = elapsed_ - delay_;
  // A duration of zero or less jumps to the target once the delay is over, which also keeps the
  // division below from dividing by zero.
  if (duration_ <= 0.0f || (loop_ == LoopType::None && run >= duration_)) {
    Apply(to_);
    Finish();
    return;
  }
  float cycles = run / duration_;
  // The whole part counts finished cycles and the rest is the position in this one. With a
  // duration of 2 and a run of 2.5, cycles is 1.25, so a ping-pong tween is on its way back and
  // evaluates the curve at 0.75.
  auto whole = static_cast<long long>(cycles);
  float t = cycles - static_cast<float>(whole);
  bool backwards = loop_ == LoopType::PingPong && (whole % 2) == 1;
  float progress = Easing::Evaluate(ease_, backwards ? 1.0f - t : t);
  Apply(Vector3::LerpUnclamped(from_, to_, progress));
}

void Tween::Finish() {
  // Message and object are fetched before Destroy, so nothing after it reads this component.
  std::string message = onComplete_;
  GameObject& object = gameObject();
  scene().Destroy(this);
  if (!message.empty()) object.SendMessage(message);
}

}  // namespace engine
