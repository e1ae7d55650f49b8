/*
 * Turns the ad banner, the safe area and the debug overlay into small JSON values that
 * StateDump::Build places in its dump. Engine rectangles are measured from the bottom of the
 * screen, so the rectangles written here pass through one flip.
 */
#include "app/ShellDump.h"

#include "engine/ads/BannerView.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "shell/DebugPrintVista.h"
#include "shell/OrinADBannerView.h"

namespace {

nlohmann::json TopLeftRect(const engine::Rect& rect) {
  // The upper edge becomes the distance from the top: on a screen 1000 high, y 100 with height 50
  // gives 850.
  float top = static_cast<float>(engine::Screen::height()) - rect.yMax();
  return nlohmann::json::array({rect.x, top, rect.width, rect.height});
}

}  // namespace

nlohmann::json ShellDump::Banner(engine::Scene&) {
  const OrinADBannerView* view = OrinADBannerView::GetInstance();
  // A null banner means no view exists, not that it is hidden.
  if (!view) return nullptr;
  const engine::ads::BannerView* banner = view->bannerView;
  bool shown = banner && banner->isShowing();
  return {{"enabled", view->IsEnable},
          {"initialized", view->Initialized},
          {"loaded", view->Loaded},
          {"width", view->AdWidth},
          {"height", view->AdHeight},
          {"requests", view->requestCount},
          {"retries", view->retryCount},
          {"rect", shown ? TopLeftRect(banner->screenRect()) : nlohmann::json(nullptr)}};
}

nlohmann::json ShellDump::SafeArea() { return TopLeftRect(engine::Screen::safeArea()); }

nlohmann::json ShellDump::DebugOverlay(engine::Scene& scene) {
  const DebugPrintVista* overlay = scene.FindObjectOfType<DebugPrintVista>();
  if (!overlay) return nullptr;
  return {{"mode", DebugPrintVista::ModeName(overlay->currentMode)}};
}
