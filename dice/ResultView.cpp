#include "dice/ResultView.h"

#include <string>

#include "dice/DiceMain.h"
#include "dice/DiceSoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScaleTween.h"

void ResultView::StartResultView() {
  gameObject().SetActive(true);
  if (root) root->SetActive(false);
  DiceSoundManager::PlaySE(DiceSoundManager::SE::RESULT_VIEW, 1.0f);
  if (root) root->SetActive(true);
  transform().localScale = engine::Vector3::one() * effectScale;
  engine::ScaleTween* pop = engine::ScaleTween::Begin(gameObject(), effectTime, engine::Vector3::one());
  pop->method = effectMethod;
  ShowTotal(TableTotal());
}

void ResultView::EndView() { gameObject().SetActive(false); }

bool ResultView::IsShown() const { return gameObject().activeSelf(); }

// While a die is carried or rolls it reads no face or a passing one: the panel keeps the
// last total until every die rests again. Late, so a die that came to rest this frame counts.
void ResultView::LateUpdate() {
  if (!root || !root->activeSelf()) return;
  if (main && !main->IsDiceAtRest()) return;
  int now = TableTotal();
  if (now != total) ShowTotal(now);
}

int ResultView::TableTotal() const { return main ? main->CurrentDice().GetTotal() : 0; }

void ResultView::ShowTotal(int value) {
  // Stored even without a label, so Update does not call again for the same total.
  total = value;
  if (label) label->SetText(std::to_string(value));
}
