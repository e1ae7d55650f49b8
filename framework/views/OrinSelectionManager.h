#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/views/OrinSelection.h"

// The pending choice. "SELECTION" commands add captions (nothing shows yet); the closing
// command opens it (IsStart); the view lists the captions while IsStart and calls Select
// on a tap; the closing command then reads GetJumpLabel, clears the manager and jumps.
// Captions are shown as written (no ruby).
class OrinSelectionManager : public engine::Component {
 public:
  void AddSelection(const std::string& label, const std::string& text);
  void StartSelection();
  // Takes choice `index`: its label becomes the jump label and the choice closes.
  void Select(int index);
  void Clear();

  bool IsStart() const { return isStart; }
  const std::vector<OrinSelection>& GetSelections() const { return selections; }
  const std::string& GetJumpLabel() const { return jumpLabel; }

 private:
  bool isStart = false;
  std::vector<OrinSelection> selections;
  std::string jumpLabel;
};
