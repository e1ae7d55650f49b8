#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "framework/views/OrinBacklog.h"

// The lines already shown, oldest first, at most CountMax() of them; kept across jumps and
// page jumps for the scene's life. Open and Close belong to the backlog screen's buttons;
// opening does not pause playback. Its view builds the list once per opening.
class OrinBacklogManager : public engine::Component {
 public:
  static constexpr int COUNT_MAX = 100;

  // Appends a line; past CountMax() entries the oldest one goes.
  void Add(const std::string& text, const std::string& characteName);
  // Starts CoOpen, which holds the open flag until Close.
  void Open();
  void Close() { isOpen = false; }
  // Replaying a line is not offered: selecting one only logs it.
  void Select(int index) const;

  engine::Task CoOpen();

  bool IsOpen() const { return isOpen; }
  int CountMax() const { return countMax; }
  const std::deque<OrinBacklog>& GetBacklogs() const { return backlogs; }

 private:
  bool isOpen = false;
  int countMax = COUNT_MAX;
  std::deque<OrinBacklog> backlogs;
};
