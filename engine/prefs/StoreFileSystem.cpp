#include "engine/prefs/StoreFileSystem.h"

namespace engine {

// SQLite's commit has already reached the disk.
void StoreFileSystem::Persist(const std::filesystem::path&) {}

}  // namespace engine
