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
// the rows at the bottom (the main controls, the picker, the removal mode) stand above the
// safe area's bottom inset and, once the first ad has a size, above the banner; the top band
// (title, total, result panel, bookmark star, frame rate, the menu's header and rows) stands
// below the safe area's top inset. The table's bands grow with them, so no die rests under
// the banner or outside the safe area.
BannerLayoutParts BuildBannerLayout(engine::Scene& scene, TableUiParts& ui, const BannerSettings& settings);
