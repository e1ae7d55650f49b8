#include "engine/device/ActivityIndicatorView.h"

#include <emscripten.h>

// The page's indicator is its "busy" element (web/index.html), shown over the canvas.
namespace engine {
namespace {

EM_JS(void, ShowBusyElement, (int running, int small), {
  const element = document.getElementById("busy");
  if (!element) return;
  element.classList.toggle("small", small !== 0);
  element.classList.toggle("done", running === 0);
});

}  // namespace

bool ActivityIndicatorView::IsDrawnInFrame() { return false; }

void ActivityIndicatorView::Show(bool running, ActivityIndicator::Style style) {
  ShowBusyElement(running ? 1 : 0, style == ActivityIndicator::Style::Small ? 1 : 0);
}

}  // namespace engine
