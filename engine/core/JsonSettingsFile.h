#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A deployment settings file of JSON text fields (config/deploy.json), read as every reader
// of it reads it: a regular file of at most kMaxFileBytes, opened without following a link
// or waiting on a pipe, holding one JSON object.
class JsonSettingsFile {
 public:
  // A deployment file is a few hundred bytes; anything near this is no settings file.
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
  using Check = bool (*)(const std::string&);

  struct Opened {
    bool read = false;                     // the file's bytes were read
    std::string error;                     // why they were not (may be empty)
    std::optional<nlohmann::json> object;  // the file's object, when it holds one
  };
  static Opened Open(const std::filesystem::path& file);

  // Sets `value` from the text field `field` when `usable` takes it. A field that is there
  // but not usable keeps `value` and is reported: `<reader>: "<field>" in <file> is not
  // <expected>; using <value>`.
  static void ReadText(const nlohmann::json& object, const char* field, Check usable, const char* expected,
                       const std::filesystem::path& file, const std::string& reader, std::string& value);
};

}  // namespace engine
