/*
 * Swaps a control's layer name on enable, keeping the old one for disable.
 */
#include "dice/DiceTutorialSpotlight.h"

#include <utility>

#include "dice/ui/OrinVistaOffsetZ.h"

void DiceTutorialSpotlight::OnEnable() {
  if (!control) return;
  restingLayer_ = control->OffsetName();
  control->SetOffsetName(kSpotlightLayer);
}

void DiceTutorialSpotlight::OnDisable() {
  // The name is empty if enabling found no control, leaving nothing to restore.
  if (control && !restingLayer_.empty()) control->SetOffsetName(std::move(restingLayer_));
  restingLayer_.clear();
}
