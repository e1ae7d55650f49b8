/*
 * Numbers resources from one atomic counter starting at 1, so ids differ across threads, and hands
 * each id to GpuResources on destruction.
 */
#include "engine/render/ResourceId.h"

#include <atomic>

#include "engine/render/GpuResources.h"

namespace engine {
namespace {

std::uint64_t NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

ResourceId::ResourceId() : value_(NextId()) {}

// Ignores the source's id, since sharing it would make both destructors release the same one.
ResourceId::ResourceId(const ResourceId&) : value_(NextId()) {}

ResourceId::~ResourceId() { GpuResources::Release(value_); }

}  // namespace engine
