/*
 * Puts a loaded picture behind the scene and records itself as a page's background. DoCommand
 * reads through the file record, so the command must have been requested and IsLoadEnd must hold
 * first.
 */
#include "framework/scenario/OrinCommandBg.h"

#include "framework/scenario/OrinDataManager.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/scenario/OrinPageInfo.h"
#include "framework/views/OrinBgManager.h"
#include "framework/views/OrinCharacterManager.h"

void OrinCommandBg::DoCommand(OrinMainEngine& engine) {
  engine.bgManager->setBG(File().File()->Texture());
  engine.characterManager->SetEventMode(false);
}

void OrinCommandBg::SeekPage(OrinPageInfo& pageInfo) { pageInfo.SetCommandBg(this); }

std::string OrinCommandBg::ToUrl(OrinDataManager& dataManager) const { return dataManager.BgLabelToUrl(Name()); }
