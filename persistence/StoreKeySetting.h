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
  // The key is made of the first 16 characters (UTF-16 code units) of the text.
  static constexpr std::size_t kShortestKey = 16;
  // A deployment file is a few hundred bytes; anything far larger is not one.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  struct Lookup {
    std::optional<std::string> key;
    std::string problem;  // why there is no usable key, without the key itself
  };

  // The configured key or what is wrong with the setting, without writing anything.
  static Lookup Find();
  static Lookup FindInFile(const std::filesystem::path& file);
  // What a usable key is and where it is set, for a message that names the problem.
  static std::string Requirement();

  // The configured key, or nullopt after an error line saying what is missing or wrong.
  static std::optional<std::string> Read();
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};
