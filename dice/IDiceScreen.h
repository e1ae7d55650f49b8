#pragma once

// A full-screen view that the main screen opens (history, bookmarks, removal mode).
class IDiceScreen {
 public:
  virtual ~IDiceScreen() = default;
  virtual void Open() = 0;
};
