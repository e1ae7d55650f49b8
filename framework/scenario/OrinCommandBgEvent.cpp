/*
 * Shows a loaded event picture and hides the portrait. Event mode also keeps later character lines
 * from updating their portrait texture, until a "BG" command turns it off.
 */
#include "framework/scenario/OrinCommandBgEvent.h"

#include "framework/scenario/OrinDataManager.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/scenario/OrinPageInfo.h"
#include "framework/views/OrinBgManager.h"
#include "framework/views/OrinCharacterManager.h"

void OrinCommandBgEvent::DoCommand(OrinMainEngine& engine) {
  engine.bgManager->setBG(File().File()->Texture());
  engine.characterManager->SetEventMode(true);
  engine.characterManager->FadeOut();
}

// Recorded through the same call as a plain background.
void OrinCommandBgEvent::SeekPage(OrinPageInfo& pageInfo) { pageInfo.SetCommandBg(this); }

std::string OrinCommandBgEvent::ToUrl(OrinDataManager& dataManager) const {
  return dataManager.BgEventLabelToUrl(Name());
}
