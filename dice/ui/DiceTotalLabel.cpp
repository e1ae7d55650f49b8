#include "dice/ui/DiceTotalLabel.h"

#include "engine/ui/UILabel.h"

void DiceTotalLabel::SetText(const std::string& text) {
  if (label) label->SetText(text);
}
