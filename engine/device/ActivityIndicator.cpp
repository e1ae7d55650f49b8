/*
 * Keeps the style and running flag in one shared static and tells the view about changes. Start
 * and Stop set the flag before calling the view, so isRunning is already up to date there.
 */
#include "engine/device/ActivityIndicator.h"

#include "engine/device/ActivityIndicatorView.h"

namespace engine {
namespace {

struct IndicatorState {
  ActivityIndicator::Style style = ActivityIndicator::Style::Large;
  bool running = false;
};

IndicatorState& State() {
  static IndicatorState state;
  return state;
}

}  // namespace

void ActivityIndicator::SetStyle(Style style) {
  State().style = style;
  // While stopped, the new style just waits for the next Start.
  if (State().running) ActivityIndicatorView::Show(true, style);
}

ActivityIndicator::Style ActivityIndicator::style() { return State().style; }

void ActivityIndicator::Start() {
  State().running = true;
  ActivityIndicatorView::Show(true, State().style);
}

void ActivityIndicator::Stop() {
  State().running = false;
  ActivityIndicatorView::Show(false, State().style);
}

bool ActivityIndicator::isRunning() { return State().running; }

}  // namespace engine
