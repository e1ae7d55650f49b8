/*
 * Polls the settings store's failure count on each update and turns a rise into a visible notice
 * with a new deadline.
 */
#include "app/SaveFailureNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/LabelWidget.h"

std::string SaveFailureNotice::shownText() const {
  if (!shownObject || !shownObject->activeSelf() || !label) return "";
  return label->text();
}

void SaveFailureNotice::Update() {
  if (!shownObject) return;
  float now = scene().time().unscaledTime();
  const engine::PrefsDatabase& store = engine::Prefs::database();
  if (store.saveFailures() > failuresSeen_) {
    failuresSeen_ = store.saveFailures();
    // A further failure restarts the time: failures at 10 s and 13 s keep it up until 18 s.
    shownUntil_ = now + kShownSeconds;
    shownObject->SetActive(true);
  } else if (shownObject->activeSelf() && now >= shownUntil_ && !store.saveFailing()) {
    shownObject->SetActive(false);
  }
}
