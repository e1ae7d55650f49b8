/*
 * Plays a loaded sound effect; IsLoadEnd must hold before DoCommand, which reads through the file
 * record.
 */
#include "framework/scenario/OrinCommandSe.h"

#include "framework/scenario/OrinDataManager.h"
#include "framework/views/OrinSound.h"

void OrinCommandSe::DoCommand(OrinMainEngine& /*engine*/) { OrinSound::PlaySE(File().File()->Sound()); }

std::string OrinCommandSe::ToUrl(OrinDataManager& dataManager) const { return dataManager.SeNameToUrl(Name()); }
