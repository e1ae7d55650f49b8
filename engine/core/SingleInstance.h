#pragma once

#include "engine/core/Console.h"
#include "engine/core/Scene.h"

namespace engine {

// Class-wide registration of a component that must exist once. Claim in Awake: the first
// instance is registered; a later one logs the duplicate and destroys itself (the
// component, not its object). Release in OnDestroy.
template <class T>
class SingleInstance {
 public:
  static constexpr const char* kDuplicateMessage = "シングルトンが多重起動されています";

  static bool Claim(T* candidate) {
    if (registered_ && registered_ != candidate) {
      Console::Report(LogLevel::Error, kDuplicateMessage);
      candidate->scene().Destroy(candidate);
      return false;
    }
    registered_ = candidate;
    return true;
  }
  // Registers the candidate only when no instance is registered; never removes anything.
  static void RegisterIfNone(T* candidate) {
    if (!registered_) registered_ = candidate;
  }
  static void Release(T* leaving) {
    if (registered_ == leaving) registered_ = nullptr;
  }
  static T* Get() { return registered_; }

 private:
  static inline T* registered_ = nullptr;
};

}  // namespace engine
