/*
 * Takes the locale from the browser's language setting, or an empty string without one.
 */
#include "engine/device/SystemLocale.h"

#include <emscripten.h>

#include <cstdlib>

namespace engine {
namespace {

EM_JS(char*, BrowserLanguage, (), {
  const language = (typeof navigator !== "undefined" && navigator.language) || "";
  return stringToNewUTF8(language);
});

}  // namespace

std::string SystemLocale::Name() {
  char* language = BrowserLanguage();
  std::string name = language ? language : "";
  // stringToNewUTF8 allocates with malloc, so the text is freed here once copied.
  std::free(language);
  return name;
}

}  // namespace engine
