#pragma once

#include <string>

namespace engine {

// Hands an allowed address to the platform: on the desktop the opener program
// (UrlOpener::kOpener) started directly with the address as its one argument, never
// through a shell; in the page a new browser tab without access to this one.
class UrlLauncher {
 public:
  // False, with a console warning, when the address could not be handed over.
  static bool Launch(const std::string& url);
  // Collects openers that have finished; with `wait`, waits for every one.
  static void Collect(bool wait);
};

}  // namespace engine
