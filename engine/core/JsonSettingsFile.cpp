/*
 * Loads JSON settings without throwing on malformed text: Open parses the bytes, then ReadText
 * takes one field at a time from the resulting object.
 */
#include "engine/core/JsonSettingsFile.h"

#include "engine/core/Console.h"
#include "engine/core/SafeFile.h"

namespace engine {

JsonSettingsFile::Opened JsonSettingsFile::Open(const std::filesystem::path& file) {
  Opened opened;
  SafeFile::ReadResult read = SafeFile::Read(file, kMaxFileBytes);
  if (!read.bytes) {
    opened.error = read.error;
    return opened;
  }
  opened.read = true;
  nlohmann::json parsed = nlohmann::json::parse(*read.bytes, nullptr, false);
  // Text such as `[1]` leaves `object` empty with `read` true, which sets it apart from an
  // unreadable file.
  if (!parsed.is_discarded() && parsed.is_object()) opened.object = std::move(parsed);
  return opened;
}

void JsonSettingsFile::ReadText(const nlohmann::json& object, const char* field, Check usable, const char* expected,
                                const std::filesystem::path& file, const std::string& reader, std::string& value) {
  auto found = object.find(field);
  if (found == object.end()) return;
  // The type test must come first, since get<std::string>() throws on a number.
  if (found->is_string() && usable(found->get<std::string>())) {
    value = found->get<std::string>();
    return;
  }
  Console::Error(reader + ": \"" + field + "\" in " + file.string() + " is not " + expected + "; using " + value);
}

}  // namespace engine
