#pragma once

#include <filesystem>

namespace engine {

// Where the store's file outlives the program. On the desktop the file system is the disk
// and nothing more is needed. In the page the file system lives in memory over IndexedDB:
// the data folder is loaded from IndexedDB before the program starts, and each durable
// write is copied back at once (one copy at a time; a write during a copy queues one more),
// so a reload right after a roll keeps the set.
class StoreFileSystem {
 public:
  // A file of the data folder `folder` (the store, the permission answers) was just
  // written durably.
  static void Persist(const std::filesystem::path& folder);
};

}  // namespace engine
