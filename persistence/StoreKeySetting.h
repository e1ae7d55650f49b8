#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The key text of the encrypted store, a deployment setting: the environment variable
// DICE_STORE_KEY when set, else "storeKey" of config/deploy.json in the configuration
// folder. The value is never written to any log or message.
class StoreKeySetting {
 public:
  static constexpr const char* kEnvironmentVariable = "DICE_STORE_KEY";
  static constexpr const char* kFileName = "deploy.json";
  static constexpr const char* kField = "storeKey";

  // The configured key, or nullopt after an error line saying what is missing or wrong.
  static std::optional<std::string> Read();
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};
