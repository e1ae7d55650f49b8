#pragma once

#include <cstdint>

namespace engine {

// Memory figures read from the operating system and the allocator.
class SystemInfo {
 public:
  // Physical memory of the machine in MB (/proc/meminfo).
  static float systemMemorySizeMB();
  // Graphics memory in MB as the renderer reported it; 0 before a context exists.
  static float graphicsMemorySizeMB();
  static void SetGraphicsMemorySizeMB(float megabytes);
  // Bytes the allocator has handed out and not taken back.
  static std::uint64_t allocatedBytes();
  // Bytes the allocator holds from the system (in use or free).
  static std::uint64_t heapSizeBytes();
  // Resident set size of the process in bytes (/proc/self/statm).
  static std::uint64_t residentBytes();
};

}  // namespace engine
