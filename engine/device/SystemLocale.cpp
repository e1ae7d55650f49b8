/*
 * Reads the locale from the environment, where a variable set to nothing counts as unset.
 */
#include "engine/device/SystemLocale.h"

#include <cstdlib>

namespace engine {

std::string SystemLocale::Name() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

}  // namespace engine
