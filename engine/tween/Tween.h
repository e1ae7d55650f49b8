#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenArgs.h"

namespace engine {

class GameObject;

// Tweening by a table of named parameters. MoveTo and ScaleTo add a tween to an object:
//   "x", "y", "z"  target of each axis; an axis not given keeps its current value
//   "time"         seconds (default 1); "delay" seconds before it starts (default 0)
//   "easetype"     an EaseType or its name (default ease-out: "easeOutQuad")
//   "looptype"     "none", "loop" or "pingPong" (default none)
//   "islocal"      MoveTo only: move the local position instead of the world one
//   "oncomplete"   a message sent to the object when a tween without loop ends
// A new tween of the same kind on an object replaces the running one. Time is scene time.
class Tween : public Component {
 public:
  enum class Kind { Move, Scale };

  static Tween* MoveTo(GameObject& object, const TweenArgs& args);
  static Tween* ScaleTo(GameObject& object, const TweenArgs& args);
  // Stops every tween on the object where it stands.
  static void Stop(GameObject& object);

  Kind kind() const { return kind_; }
  Vector3 from() const { return from_; }
  Vector3 to() const { return to_; }
  float duration() const { return duration_; }
  EaseType easeType() const { return ease_; }
  LoopType loopType() const { return loop_; }
  bool isLocal() const { return isLocal_; }

 protected:
  void Update() override;

 private:
  static Tween* Start(GameObject& object, Kind kind, const TweenArgs& args);
  Vector3 Current() const;
  void Apply(Vector3 value);
  void Finish();

  Kind kind_ = Kind::Move;
  Vector3 from_;
  Vector3 to_;
  float duration_ = 1.0f;
  float delay_ = 0.0f;
  float elapsed_ = 0.0f;
  EaseType ease_ = EaseType::EaseOutQuad;
  LoopType loop_ = LoopType::None;
  bool isLocal_ = false;
  std::string onComplete_;
};

}  // namespace engine
