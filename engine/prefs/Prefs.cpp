/*
 * Forwards static calls to one shared PrefsDatabase, which is created by the first call that needs
 * it and destroyed by Close or at normal program exit.
 */
#include "engine/prefs/Prefs.h"

#include <memory>

#include "engine/core/Application.h"

namespace engine {
namespace {

std::unique_ptr<PrefsDatabase>& OpenStore() {
  static std::unique_ptr<PrefsDatabase> store;
  return store;
}

}  // namespace

// The reference is valid until Close destroys the store, so callers should not keep it beyond
// that.
PrefsDatabase& Prefs::database() {
  std::unique_ptr<PrefsDatabase>& store = OpenStore();
  if (!store) store = std::make_unique<PrefsDatabase>(Application::persistentDataPath());
  return *store;
}

// The database's destructor does the saving. Going to the pointer directly means that closing an
// unopened store does not open one.
void Prefs::Close() { OpenStore().reset(); }

bool Prefs::HasKey(std::string_view key) { return database().HasKey(key); }
int Prefs::GetInt(std::string_view key, int defaultValue) { return database().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return database().GetFloat(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return database().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) { database().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { database().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { database().SetString(key, value); }
void Prefs::DeleteKey(std::string_view key) { database().DeleteKey(key); }
void Prefs::DeleteAll() { database().DeleteAll(); }
void Prefs::Save() { database().Save(); }

}  // namespace engine
