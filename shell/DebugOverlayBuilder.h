#pragma once

#include <memory>

class DebugPrintVista;
class DiceMain;
class IOrinVirtualScreen;
namespace Orin {
class WrapperAppTrackingTransparency;
}
namespace engine {
class GameObject;
class Scene;
class SpriteAtlas;
}  // namespace engine

// Builds the debug overlay under `uiRoot` on the front-most layer: the tap area
// "DebugTap" in the middle of the top edge (inside the safe area) with the page button over it, the
// information page, the log page and the debug menu with its six buttons
// ("DebugClearSaveData", "DebugCaptureScreen", "DebugToggleTutorial", "DebugOpenScShoSet",
// "DebugAdTracking", "DebugMediationTestSuite"), all hidden until the tap area is tapped.
DebugPrintVista& BuildDebugOverlay(engine::Scene& scene, engine::GameObject& uiRoot, DiceMain& main,
                                   const std::shared_ptr<engine::SpriteAtlas>& atlas, const IOrinVirtualScreen& layout,
                                   Orin::WrapperAppTrackingTransparency* tracking);
