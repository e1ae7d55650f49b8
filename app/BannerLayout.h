#pragma once

#include "app/TableUi.h"

class OrinADBannerDebug;
class OrinADBannerView;
struct BannerSettings;
namespace engine {
class Scene;
}

struct BannerLayoutParts {
  OrinADBannerView* banner = nullptr;
  OrinADBannerDebug* placeholder = nullptr;
};

// The banner view of the table's screen and the room kept for it and for the safe area:
// whatever any screen anchors to the bottom edge (the main controls, the picker, the removal
// mode, the history and bookmark screens' buttons) stands above the safe area's bottom inset
// and, once the first ad has a size, above the banner; whatever is anchored to the top edge
// (title, total, result panel, bookmark star, frame rate, the screens' headers) stands below
// the safe area's top inset. The table's bands grow with them, so no die rests under the
// banner or outside the safe area. Build it once every screen is built.
BannerLayoutParts BuildBannerLayout(engine::Scene& scene, TableUiParts& ui, const BannerSettings& settings);
