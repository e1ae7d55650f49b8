/*
 * Keeps a bounded queue of shown lines and an open flag. CoOpen raises the flag and then idles
 * frame by frame until Close lowers it.
 */
#include "framework/views/OrinBacklogManager.h"

#include "shell/Debug.h"

void OrinBacklogManager::Add(const std::string& text, const std::string& characteName) {
  Debug::Log("AddBacklog " + text);
  backlogs.emplace_back(text, characteName);
  while (static_cast<int>(backlogs.size()) > countMax) backlogs.pop_front();
}

void OrinBacklogManager::Open() { StartTask(CoOpen()); }

engine::Task OrinBacklogManager::CoOpen() {
  isOpen = true;
  while (isOpen) co_await engine::NextFrame();
}

void OrinBacklogManager::Select(int index) const {
  // Checked before the cast, which would turn a negative index into a huge one.
  if (index < 0 || index >= static_cast<int>(backlogs.size())) return;
  Debug::Log("工事中 :バックログの再生 " + backlogs[static_cast<std::size_t>(index)].Text());
}
