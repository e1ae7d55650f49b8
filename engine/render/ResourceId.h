#pragma once

#include <cstdint>

namespace engine {

// Identity of a CPU-side resource whose GPU copy the renderer keeps. A copy of the
// resource is a new resource with a new id; when the resource dies its GPU copy is freed
// at the next draw (GL objects can only be deleted with the context current).
class ResourceId {
 public:
  ResourceId();
  ResourceId(const ResourceId&);
  ResourceId& operator=(const ResourceId&) { return *this; }
  ~ResourceId();

  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_;
};

}  // namespace engine
