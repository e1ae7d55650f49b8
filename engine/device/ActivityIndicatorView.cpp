#include "engine/device/ActivityIndicatorView.h"

// A window's indicator is drawn with the frame: nothing to show outside it.
namespace engine {

bool ActivityIndicatorView::IsDrawnInFrame() { return true; }

void ActivityIndicatorView::Show(bool, ActivityIndicator::Style) {}

}  // namespace engine
