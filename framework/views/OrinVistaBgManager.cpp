/*
 * Passes the background's fade picture to the view once both references are set.
 */
#include "framework/views/OrinVistaBgManager.h"

#include "framework/views/OrinBgManager.h"
#include "framework/views/OrinVistaFadeTexture.h"

void OrinVistaBgManager::Update() {
  if (bgManager && texture) texture->UpdateTexture(bgManager->Texture());
}
