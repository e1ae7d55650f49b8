#include "engine/physics/ContactList.h"

namespace engine {

void ContactList::Add(const ContactPoint& point) {
  if (count_ < kCapacity) {
    points_[count_++] = point;
    return;
  }
  // Keep the deepest points: they carry the contact.
  std::size_t shallowest = 0;
  for (std::size_t i = 1; i < count_; ++i) {
    if (points_[i].separation > points_[shallowest].separation) shallowest = i;
  }
  if (point.separation < points_[shallowest].separation) points_[shallowest] = point;
}

}  // namespace engine
