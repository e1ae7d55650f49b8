#include "engine/device/UrlLauncher.h"

#include <emscripten.h>

#include "engine/core/Console.h"

namespace engine {
namespace {

// A new tab that cannot reach back into the page (noopener); false when the browser
// blocked it.
EM_JS(int, OpenInNewTab, (const char* url), {
  const opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  return opened === null ? 0 : 1;
});

}  // namespace

bool UrlLauncher::Launch(const std::string& url) {
  OpenInNewTab(url.c_str());
  // With noopener the browser answers null even for a tab it opened: nothing to tell apart.
  return true;
}

void UrlLauncher::Collect(bool) {}

}  // namespace engine
