/*
 * Collects captions, opens the choice and records the label of the one taken. Captions pile up
 * until Clear, so it must run before the next choice is gathered.
 */
#include "framework/views/OrinSelectionManager.h"

#include "shell/Debug.h"

void OrinSelectionManager::AddSelection(const std::string& label, const std::string& text) {
  selections.emplace_back(label, text);
  Debug::Log("AddSelection " + text);
}

void OrinSelectionManager::StartSelection() {
  isStart = true;
  jumpLabel.clear();
}

void OrinSelectionManager::Select(int index) {
  // A bad index leaves the choice open and the jump label untouched.
  if (index < 0 || index >= static_cast<int>(selections.size())) return;
  jumpLabel = selections[static_cast<std::size_t>(index)].JumpLabel();
  isStart = false;
}

void OrinSelectionManager::Clear() {
  isStart = false;
  jumpLabel.clear();
  selections.clear();
}
