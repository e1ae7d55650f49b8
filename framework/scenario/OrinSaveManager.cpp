/*
 * Keeps the single save record, built on the first call and shared by later ones.
 */
#include "framework/scenario/OrinSaveManager.h"

OrinSaveData& OrinSaveManager::GetCurrentSaveData() {
  static OrinSaveData quickData(QUICK_ID);
  return quickData;
}
