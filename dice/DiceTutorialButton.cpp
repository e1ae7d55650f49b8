/*
 * Adds the system layer's offset minus the control's own to the touch box's centre z, saving the
 * centre first so that disabling can restore it.
 */
#include "dice/DiceTutorialButton.h"

#include "dice/ui/OrinVistaOffsetZ.h"
#include "engine/ui/TouchBox.h"

void DiceTutorialButton::OnEnable() {
  if (!boxCollider || !uiOffsetZ) return;
  boxColliderCenetr = boxCollider->center;
  float lift = OrinVistaOffsetZ::GetOffsetZ(OrinVistaOffsetZ::NAME_UI_SYSTEM) - uiOffsetZ->offsetZ;
  boxCollider->center.z = boxColliderCenetr.z + lift;
}

void DiceTutorialButton::OnDisable() {
  if (boxCollider && uiOffsetZ) boxCollider->center = boxColliderCenetr;
}
