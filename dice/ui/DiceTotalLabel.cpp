/*
 * Hands the text to the label widget, or drops it while none is set.
 */
#include "dice/ui/DiceTotalLabel.h"

#include "engine/ui/LabelWidget.h"

void DiceTotalLabel::SetText(const std::string& text) {
  if (label) label->SetText(text);
}
