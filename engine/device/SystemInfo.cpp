#include "engine/device/SystemInfo.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator statistics (declared here: gcc ships no header for them).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" std::size_t __sanitizer_get_heap_size();
#define ENGINE_ALLOCATOR_IS_SANITIZER 1
#elif defined(__GLIBC__)
#define ENGINE_ALLOCATOR_IS_GLIBC 1
#endif

namespace engine {
namespace {
float graphicsMemory = 0.0f;
}  // namespace

float SystemInfo::systemMemorySizeMB() {
  std::ifstream meminfo("/proc/meminfo");
  std::string label;
  std::uint64_t kilobytes = 0;
  // Each line is read as a label and a number, and the rest, such as the unit, is skipped. A line
  // that does not fit this form ends the loop, giving 0.
  while (meminfo >> label >> kilobytes) {
    if (label == "MemTotal:") return static_cast<float>(kilobytes) / 1024.0f;
    meminfo.ignore(64, '\n');
  }
  return 0.0f;
}

float SystemInfo::graphicsMemorySizeMB() { return graphicsMemory; }
void SystemInfo::SetGraphicsMemorySizeMB(float megabytes) { graphicsMemory = megabytes; }

// Under AddressSanitizer the sanitizer's allocator serves every allocation, so ask it.
std::uint64_t SystemInfo::allocatedBytes() {
#ifdef ENGINE_ALLOCATOR_IS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#elif defined(ENGINE_ALLOCATOR_IS_GLIBC)
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#else
  // Other C libraries (the browser's) have only the older form, with int fields.
  struct mallinfo info = mallinfo();
  return static_cast<std::uint64_t>(info.uordblks) + static_cast<std::uint64_t>(info.hblkhd);
#endif
}

std::uint64_t SystemInfo::heapSizeBytes() {
#ifdef ENGINE_ALLOCATOR_IS_SANITIZER
  return __sanitizer_get_heap_size();
#elif defined(ENGINE_ALLOCATOR_IS_GLIBC)
  struct mallinfo2 info = mallinfo2();
  return info.arena + info.hblkhd;
#else
  struct mallinfo info = mallinfo();
  return static_cast<std::uint64_t>(info.arena) + static_cast<std::uint64_t>(info.hblkhd);
#endif
}

std::uint64_t SystemInfo::residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t totalPages = 0;
  std::uint64_t residentPages = 0;
  // The first two fields count pages. The total is read only to reach the resident count, which
  // stays 0 if the file cannot be opened.
  statm >> totalPages >> residentPages;
  return residentPages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace engine
