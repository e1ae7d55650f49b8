#pragma once

#include "framework/scenario/OrinBgTextureSettingData.h"
#include "framework/scenario/OrinLabelFileSetting.h"

// A picture table: the background table and the event picture table are two of these.
class OrinBgTextureSetting : public OrinLabelFileSetting<OrinBgTextureSettingData> {};
