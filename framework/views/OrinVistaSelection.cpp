/*
 * Puts a choice's caption into the item's label, if one is set.
 */
#include "framework/views/OrinVistaSelection.h"

#include "engine/ui/LabelWidget.h"
#include "framework/views/OrinSelection.h"

void OrinVistaSelection::Init(const OrinSelection& data) {
  if (text) text->SetText(data.Text());
}
