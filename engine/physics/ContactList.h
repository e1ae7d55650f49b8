#pragma once

#include <array>
#include <cstddef>

#include "engine/physics/ContactPoint.h"

namespace engine {

// The contact points of one collision, kept inline (a contact manifold holds at most four).
class ContactList {
 public:
  static constexpr std::size_t kCapacity = 4;

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const ContactPoint& operator[](std::size_t index) const { return points_[index]; }
  const ContactPoint* begin() const { return points_.data(); }
  const ContactPoint* end() const { return points_.data() + count_; }
  // Adds a point; beyond the capacity the point replaces the shallowest one kept.
  void Add(const ContactPoint& point);
  void Clear() { count_ = 0; }

 private:
  std::array<ContactPoint, kCapacity> points_{};
  std::size_t count_ = 0;
};

}  // namespace engine
