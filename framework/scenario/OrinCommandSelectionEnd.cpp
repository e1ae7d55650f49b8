/*
 * Opens the collected choice and, once it is no longer running, starts the chosen scenario from
 * within IsWait.
 */
#include "framework/scenario/OrinCommandSelectionEnd.h"

#include "framework/scenario/OrinMainEngine.h"
#include "framework/views/OrinSelectionManager.h"

void OrinCommandSelectionEnd::DoCommand(OrinMainEngine& engine) { engine.selectionManager->StartSelection(); }

bool OrinCommandSelectionEnd::IsWait(OrinMainEngine& engine) {
  OrinSelectionManager& selection = *engine.selectionManager;
  if (selection.IsStart()) return true;
  // Copied before Clear, because StartScenario still needs the label.
  const std::string label = selection.GetJumpLabel();
  selection.Clear();
  engine.StartScenario(label);
  return false;
}
