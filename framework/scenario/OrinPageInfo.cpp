/*
 * Applies the same steps to a page's background and music commands, in that order, and passes over
 * a null one.
 */
#include "framework/scenario/OrinPageInfo.h"

#include "framework/scenario/OrinCommand.h"

void OrinPageInfo::Load(OrinDataManager& dataManager) {
  for (OrinCommand* command : {commandBg, commandBgm}) {
    if (command) command->Load(dataManager);
  }
}

bool OrinPageInfo::IsLoadEnd() const {
  for (const OrinCommand* command : {commandBg, commandBgm}) {
    if (command && !command->IsLoadEnd()) return false;
  }
  return true;
}

bool OrinPageInfo::HasLoadError() const {
  for (const OrinCommand* command : {commandBg, commandBgm}) {
    if (command && !command->LoadErrorText().empty()) return true;
  }
  return false;
}

void OrinPageInfo::Init(OrinMainEngine& engine) {
  for (OrinCommand* command : {commandBg, commandBgm}) {
    // JumpPageAsync also stops waiting on a load error, so each command is checked again before it
    // runs.
    if (command && command->IsLoadEnd()) command->DoCommand(engine);
  }
}
