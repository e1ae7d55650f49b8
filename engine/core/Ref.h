#pragma once

#include <memory>

namespace engine {

// A weak reference to a scene object or component: it reads null once the target has been
// destroyed, so a field that outlives its target never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): assigning null clears it
  template <class U>
  Ref(U* target) : target_(target) {  // NOLINT(google-explicit-constructor)
    if (target) life_ = target->life();
  }

  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<void> life_;
};

// The token an object holds while it exists; Ref watches it.
class Lifetime {
 public:
  std::weak_ptr<void> life() const { return token_; }
  bool alive() const { return token_ != nullptr; }

 protected:
  void EndLifetime() { token_.reset(); }

 private:
  std::shared_ptr<void> token_ = std::make_shared<char>();
};

}  // namespace engine
