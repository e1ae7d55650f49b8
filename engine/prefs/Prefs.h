#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/PrefsDatabase.h"

namespace engine {

// The engine's stored preferences: a persistent map from text keys to int, float or text
// values. The store of Application::persistentDataPath() is opened on first use; a value is
// on storage once Save returns.
class Prefs {
 public:
  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();

  // Saves and closes the store; the next call opens the store of the data path then set.
  static void Close();
  // The open store (opening it first).
  static PrefsDatabase& database();
};

}  // namespace engine
