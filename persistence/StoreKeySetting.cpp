/*
 * Looks up the store's key text and reports on the console why none is usable. Read prefers the
 * environment variable and turns to ReadFile only when that is unset or empty; both routes end in
 * Checked, which applies the length rule. The failures tested here write an error line and return
 * nullopt, leaving the caller to decide how to go on.
 */
#include "persistence/StoreKeySetting.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "persistence/Utf16.h"

namespace {

// The same minimum that RijndaelCrypt::ConvertPasswordToBytes sets for a text password; keep the
// two in step.
constexpr std::size_t kShortestKey = 16;

std::optional<std::string> Checked(std::string key, const std::string& origin) {
  if (Utf16::CodeUnitCount(key) < kShortestKey) {
    engine::Console::Error("store key: the key in " + origin + " is shorter than 16 characters; the settings store cannot be used");
    return std::nullopt;
  }
  return key;
}

}  // namespace

std::optional<std::string> StoreKeySetting::Read() {
  // A variable that is set but too short ends the search with an error; the file is not tried.
  if (const char* fromEnvironment = std::getenv(kEnvironmentVariable); fromEnvironment && *fromEnvironment) {
    return Checked(fromEnvironment, kEnvironmentVariable);
  }
  return ReadFile(engine::Application::configPath() / kFileName);
}

std::optional<std::string> StoreKeySetting::ReadFile(const std::filesystem::path& file) {
  // Some platforms let a stream open a folder, which would surface later as a misleading JSON
  // error. The error_code form does not throw; if the query fails, the open below decides.
  if (std::error_code error; std::filesystem::is_directory(file, error)) {
    engine::Console::Error("store key: " + file.string() + " is a folder, not a JSON file with \"" + kField +
                           "\"; the settings store cannot be used");
    return std::nullopt;
  }
  std::ifstream in(file);
  if (!in) {
    engine::Console::Error("store key: cannot read " + file.string() + "; set " + kField + " there or " +
                           kEnvironmentVariable + "; the settings store cannot be used");
    return std::nullopt;
  }
  // With exceptions turned off, malformed JSON comes back as a discarded value.
  nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    engine::Console::Error("store key: " + file.string() + " is not a JSON object; the settings store cannot be used");
    return std::nullopt;
  }
  auto field = settings.find(kField);
  if (field == settings.end() || !field->is_string()) {
    engine::Console::Error("store key: " + file.string() + " has no text field \"" + kField +
                           "\"; the settings store cannot be used");
    return std::nullopt;
  }
  return Checked(field->get<std::string>(), file.string());
}
