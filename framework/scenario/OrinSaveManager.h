#pragma once

#include "framework/scenario/OrinSaveData.h"

// The one save record of the scenario engine, id "quick"; both kinds of save fill it.
class OrinSaveManager {
 public:
  static constexpr const char* QUICK_ID = "quick";

  static OrinSaveData& GetCurrentSaveData();
};
