/*
 * Swaps the main UI and table touches for a sliding screen, and back again. Each ShowOverTable
 * needs a matching HideFromTable, or touches stay off.
 */
#include "history/CoveringScreen.h"

#include "dice/DiceMain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gesture/TouchGestures.h"
#include "engine/tween/Tween.h"

void CoveringScreen::ShowOverTable() {
  if (main) main->CloseMainUI(false);
  engine::TouchGestures::SetEnabled(false);
  gameObject().SetActive(true);
  // Every opening starts from `scrollY`, whatever position the last slide left; z is kept so the
  // drawing order does not change.
  transform().localPosition = {0.0f, scrollY, transform().localPosition.z};
  engine::Tween::MoveTo(gameObject(), engine::TweenArgs::Hash("x", 0.0f, "y", 0.0f, "time", scrollTime, "easetype",
                                                              engine::EaseType::EaseOutQuad, "islocal", true));
}

void CoveringScreen::HideFromTable() {
  engine::TouchGestures::SetEnabled(true);
  gameObject().SetActive(false);
  if (main) main->OpenMainUI();
}
