/*
 * Follows the engine's waiting state by polling it every frame. isLoading remembers what was last
 * asked of the indicator, so further frames in the same state make no new Start or Stop call.
 */
#include "framework/views/OrinVistaLoadingIcon.h"

#include "engine/device/ActivityIndicator.h"
#include "framework/scenario/OrinMainEngine.h"

void OrinVistaLoadingIcon::Awake() { engine::ActivityIndicator::SetStyle(engine::ActivityIndicator::Style::Small); }

void OrinVistaLoadingIcon::Update() {
  if (!mainEngine) return;
  if (mainEngine->IsWaitLoading()) {
    StartLoading();
  } else {
    StopLoading();
  }
}

void OrinVistaLoadingIcon::StartLoading() {
  if (isLoading) return;
  isLoading = true;
  engine::ActivityIndicator::Start();
}

void OrinVistaLoadingIcon::StopLoading() {
  if (!isLoading) return;
  isLoading = false;
  engine::ActivityIndicator::Stop();
}
