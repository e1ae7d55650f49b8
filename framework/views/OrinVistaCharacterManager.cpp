/*
 * Looks up the current character anew each frame and passes its fade picture to the view, so a
 * change of character needs no notice.
 */
#include "framework/views/OrinVistaCharacterManager.h"

#include "framework/views/OrinCharacterData.h"
#include "framework/views/OrinCharacterManager.h"
#include "framework/views/OrinVistaFadeTexture.h"

void OrinVistaCharacterManager::Update() {
  if (!characterManager || !texture) return;
  if (const OrinCharacterData* current = characterManager->GetCurrent()) texture->UpdateTexture(current->Texture());
}
