/*
 * Picks one outlet per line by the debug switch, so no line is passed to both.
 */
#include "framework/scenario/OrinScenarioError.h"

#include "engine/core/Console.h"
#include "shell/Debug.h"

void OrinScenarioError::Report(std::string_view line) {
  if (Debug::IsEnable()) {
    Debug::LogError(line);
  } else {
    engine::Console::Error(line);
  }
}
