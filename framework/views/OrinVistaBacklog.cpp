/*
 * Copies a backlog entry's text into the item's label, if one is set.
 */
#include "framework/views/OrinVistaBacklog.h"

#include "engine/ui/LabelWidget.h"
#include "framework/views/OrinBacklog.h"

void OrinVistaBacklog::Init(const OrinBacklog& data) {
  if (text) text->SetText(data.Text());
}
