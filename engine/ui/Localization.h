#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The toolkit's localization: one table of texts per language, each named by a language
// name ("Japanese", "English"), a current language and lookup by key. Tables are CSV files
// of two columns, key and text (RFC 4180 quoting, so a text may hold commas, quotes and
// line breaks), one file per language named after it.
class Localization {
 public:
  // Loads every "<Language>.csv" of a folder; a missing folder loads nothing. When no
  // language was current, the first table in alphabetical order becomes current.
  static void LoadDirectory(const std::filesystem::path& folder);
  // Loads `<assetPath>/localization` once, the first time texts are needed.
  static void EnsureLoaded();
  // Adds or replaces a language table from CSV text. Rows with fewer than two cells and
  // the header row "KEY" are skipped. Returns the number of entries.
  static std::size_t LoadCsv(const std::string& language, std::string_view csv);
  static void Clear();

  static std::vector<std::string> languages();
  static bool HasLanguage(std::string_view language);
  static const std::string& language();
  // Makes a loaded language current; false (and nothing changes) when it has no table.
  static bool SetLanguage(std::string_view language);

  // The text of a key in the current language; a missing key returns the key itself, so
  // a gap in a table shows up on screen instead of an empty control.
  static std::string Get(std::string_view key);
  static bool Has(std::string_view key);

  // "ja" -> "Japanese", "en" -> "English"; other codes give an empty name.
  static std::string LanguageForCode(std::string_view code);

  // Splits CSV text into rows of cells.
  static std::vector<std::vector<std::string>> ParseCsv(std::string_view csv);
};

}  // namespace engine
