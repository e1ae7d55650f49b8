/*
 * Finds the store's key text and turns each way of failing into a sentence for the log. Find
 * prefers the environment variable and otherwise goes to FindInFile; a text found by either ends
 * in Checked, which fills in the key or the problem. Read and ReadFile pass the same lookups
 * through Reported, which logs the problem and returns just the key, so a caller that wants the
 * reason without a log line uses Find or FindInFile.
 */
#include "persistence/StoreKeySetting.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/SafeFile.h"
#include "persistence/Utf16.h"

namespace {

// Length counts UTF-16 code units, not bytes: eight "é" are 16 bytes of UTF-8 but 8 units, so they
// are refused.
StoreKeySetting::Lookup Checked(std::string key, const std::string& origin) {
  if (Utf16::CodeUnitCount(key) < StoreKeySetting::kShortestKey) {
    return {std::nullopt, "the key in " + origin + " is shorter than 16 characters"};
  }
  return {std::move(key), ""};
}

std::optional<std::string> Reported(StoreKeySetting::Lookup lookup) {
  if (!lookup.key) engine::Console::Error("store key: " + lookup.problem + "; the settings store cannot be used");
  return lookup.key;
}

}  // namespace

StoreKeySetting::Lookup StoreKeySetting::Find() {
  // An empty variable counts as unset and the file is tried; one that is set but too short is a
  // problem of its own, with no fallback.
  if (const char* fromEnvironment = std::getenv(kEnvironmentVariable); fromEnvironment && *fromEnvironment) {
    return Checked(fromEnvironment, kEnvironmentVariable);
  }
  return FindInFile(engine::Application::configPath() / kFileName);
}

StoreKeySetting::Lookup StoreKeySetting::FindInFile(const std::filesystem::path& file) {
  engine::SafeFile::ReadResult read = engine::SafeFile::Read(file, kMaxFileBytes);
  if (read.missing) return {std::nullopt, file.string() + " does not exist"};
  if (!read.bytes) return {std::nullopt, read.error};
  // The false argument turns exceptions off: malformed text gives a discarded value, which the
  // next check catches.
  nlohmann::json settings = nlohmann::json::parse(*read.bytes, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) return {std::nullopt, file.string() + " is not a JSON object"};
  auto field = settings.find(kField);
  if (field == settings.end() || !field->is_string()) {
    return {std::nullopt, file.string() + " has no text field \"" + kField + "\""};
  }
  return Checked(field->get<std::string>(), file.string());
}

std::string StoreKeySetting::Requirement() {
  return std::string("the settings store needs a key text of at least 16 characters (its first 16 make the key): set ") +
         kEnvironmentVariable + ", or the text field \"" + kField + "\" of " +
         (engine::Application::configPath() / kFileName).string();
}

std::optional<std::string> StoreKeySetting::Read() { return Reported(Find()); }

std::optional<std::string> StoreKeySetting::ReadFile(const std::filesystem::path& file) {
  return Reported(FindInFile(file));
}
