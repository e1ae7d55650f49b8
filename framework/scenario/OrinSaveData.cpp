/*
 * Copies the playback position out of a scenario and writes it to the preferences.
 */
#include "framework/scenario/OrinSaveData.h"

#include "engine/prefs/Prefs.h"
#include "framework/scenario/OrinScenarioData.h"

void OrinSaveData::Save(const OrinScenarioData& scenarioData) {
  currentFileName = scenarioData.Label();
  currentIndex = scenarioData.CurrentIndex();
  Save();
}

void OrinSaveData::Save() const {
  engine::Prefs::SetString(Key(TAG::CURRENT_FILE), currentFileName);
  engine::Prefs::SetInt(Key(TAG::CURRENT_INDEX), currentIndex);
  engine::Prefs::Save();
}

std::string OrinSaveData::Key(TAG tag) const {
  // The id keeps records apart: "quick" gives "quick:CURRENT_FILE" and "quick:CURRENT_INDEX".
  return saveID + ":" + (tag == TAG::CURRENT_FILE ? "CURRENT_FILE" : "CURRENT_INDEX");
}
