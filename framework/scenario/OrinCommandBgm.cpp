/*
 * Starts loaded music and records itself as a page's music. IsLoadEnd must hold before DoCommand,
 * which reads the sound through the file record.
 */
#include "framework/scenario/OrinCommandBgm.h"

#include "framework/scenario/OrinDataManager.h"
#include "framework/scenario/OrinPageInfo.h"
#include "framework/views/OrinSound.h"

void OrinCommandBgm::DoCommand(OrinMainEngine& /*engine*/) { OrinSound::PlayBGM(File().File()->Sound()); }

void OrinCommandBgm::SeekPage(OrinPageInfo& pageInfo) { pageInfo.SetCommandBgm(this); }

std::string OrinCommandBgm::ToUrl(OrinDataManager& dataManager) const { return dataManager.BgmLabelToUrl(Name()); }
