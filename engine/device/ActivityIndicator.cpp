/*
 * Holds the indicator's style and running flag in one function-local static; the setters overwrite
 * it, so repeated starts leave nothing to count, and the style survives a Stop.
 */
#include "engine/device/ActivityIndicator.h"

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

void ActivityIndicator::SetStyle(Style style) { State().style = style; }
ActivityIndicator::Style ActivityIndicator::style() { return State().style; }
void ActivityIndicator::Start() { State().running = true; }
void ActivityIndicator::Stop() { State().running = false; }
bool ActivityIndicator::isRunning() { return State().running; }

}  // namespace engine
