/*
 * Starts one opener process per address and keeps its pid until Collect has reaped it, so that
 * finished openers do not stay behind as zombies.
 */
#include "engine/device/UrlLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

#include "engine/core/Console.h"
#include "engine/device/UrlOpener.h"

extern char** environ;

namespace engine {
namespace {

std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}

}  // namespace

bool UrlLauncher::Launch(const std::string& url) {
  // argv needs writable char pointers, hence the local copy of the constant name.
  std::string program = UrlOpener::kOpener;
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t child = 0;
  int error = posix_spawnp(&child, UrlOpener::kOpener, nullptr, nullptr, argv, environ);
  if (error != 0) {
    Console::Warning(std::string("open URL: cannot start ") + UrlOpener::kOpener + ": " + std::strerror(error));
    return false;
  }
  Children().push_back(child);
  return true;
}

// Openers finish quickly (they hand the address to the browser); collect the finished ones.
void UrlLauncher::Collect(bool wait) {
  std::erase_if(Children(), [wait](pid_t child) {
    int status = 0;
    // With WNOHANG, 0 means still running and keeps the entry; a reaped pid or an error (-1) drops
    // it.
    return waitpid(child, &status, wait ? 0 : WNOHANG) != 0;
  });
}

}  // namespace engine
