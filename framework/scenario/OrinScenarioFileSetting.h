#pragma once

#include "framework/scenario/OrinLabelFileSetting.h"
#include "framework/scenario/OrinScenarioFileSettingData.h"

// The scenario file table: scenario labels to file names.
class OrinScenarioFileSetting : public OrinLabelFileSetting<OrinScenarioFileSettingData> {};
