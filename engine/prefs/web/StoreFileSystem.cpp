#include "engine/prefs/StoreFileSystem.h"

#include <emscripten.h>

namespace engine {
namespace {

// The page (web/index.html) mounts the data folder on IndexedDB and loads it before main;
// diceStore.persist copies it back, one copy at a time.
EM_JS(void, PersistDataFolder, (), {
  if (Module.diceStore) Module.diceStore.persist();
});

}  // namespace

void StoreFileSystem::Persist(const std::filesystem::path&) { PersistDataFolder(); }

}  // namespace engine
