/*
 * Keeps one process-wide set of text tables, one per language, and answers key lookups from the
 * current one. The queries first call EnsureLoaded, which reads the asset folder at most once;
 * each file there passes through ReadFile, StripByteOrderMark and LoadCsv, which uses ParseCsv.
 * The first table loaded becomes current if none was, and SetLanguage switches between loaded
 * tables.
 */
#include "engine/ui/Localization.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/device/SystemLanguage.h"

namespace engine {

namespace {

struct State {
  // The transparent std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables;
  std::string current;
  bool loaded = false;
};

State& state() {
  static State instance;
  return instance;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// A mark left in place would become part of the first cell, so the header "KEY" would no longer be
// recognised and would be stored as an entry.
void StripByteOrderMark(std::string& text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
}

}  // namespace

// Reads character by character; inside quotes, commas and line breaks are plain text and a doubled
// quote stands for one. The line a,"x, ""y""" gives the two cells a and x, "y".
std::vector<std::vector<std::string>> Localization::ParseCsv(std::string_view csv) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  bool rowHasContent = false;
  auto endCell = [&] {
    row.push_back(std::move(cell));
    cell.clear();
  };
  auto endRow = [&] {
    endCell();
    // endCell has just added a cell, so front() is valid. A blank line is dropped, while a line
    // holding only "" is kept through rowHasContent.
    if (rowHasContent || row.size() > 1 || !row.front().empty()) rows.push_back(std::move(row));
    row.clear();
    rowHasContent = false;
  };
  for (std::size_t i = 0; i < csv.size(); ++i) {
    char c = csv[i];
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      rowHasContent = true;
    } else if (c == ',') {
      endCell();
    } else if (c == '\r') {
      // CR LF counts as one line break; a lone CR also ends the row.
      if (i + 1 < csv.size() && csv[i + 1] == '\n') ++i;
      endRow();
    } else if (c == '\n') {
      endRow();
    } else {
      cell += c;
    }
  }
  // Keeps a last row that has no line break after it.
  if (!cell.empty() || !row.empty() || rowHasContent) endRow();
  return rows;
}

std::size_t Localization::LoadCsv(const std::string& language, std::string_view csv) {
  auto& table = state().tables[language];
  table.clear();
  for (const auto& row : ParseCsv(csv)) {
    if (row.size() < 2 || row[0].empty() || row[0] == "KEY") continue;
    // A key that appears twice keeps its last text.
    table[row[0]] = row[1];
  }
  if (state().current.empty()) state().current = language;
  return table.size();
}

void Localization::LoadDirectory(const std::filesystem::path& folder) {
  // Set before the folder is checked, so a missing folder is not tried again on every lookup.
  state().loaded = true;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    Console::Warning("No localization tables in " + folder.string());
    return;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".csv") files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes the choice of the first current language
  // repeatable.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string text = ReadFile(file);
    StripByteOrderMark(text);
    LoadCsv(file.stem().string(), text);
  }
}

void Localization::EnsureLoaded() {
  if (!state().loaded) LoadDirectory(Application::assetPath() / "localization");
}

void Localization::Clear() {
  state() = State{};
  // Marked as loaded so that the next lookup does not bring the asset tables back; until LoadCsv
  // or LoadDirectory is called, Get returns the keys.
  state().loaded = true;
}

std::vector<std::string> Localization::languages() {
  EnsureLoaded();
  std::vector<std::string> names;
  for (const auto& [name, table] : state().tables) names.push_back(name);
  return names;
}

bool Localization::HasLanguage(std::string_view language) {
  EnsureLoaded();
  return state().tables.find(language) != state().tables.end();
}

const std::string& Localization::language() {
  EnsureLoaded();
  return state().current;
}

bool Localization::SetLanguage(std::string_view language) {
  if (!HasLanguage(language)) return false;
  state().current = std::string(language);
  return true;
}

std::string Localization::Get(std::string_view key) {
  EnsureLoaded();
  auto table = state().tables.find(state().current);
  if (table == state().tables.end()) return std::string(key);
  auto entry = table->second.find(key);
  return entry == table->second.end() ? std::string(key) : entry->second;
}

bool Localization::Has(std::string_view key) {
  EnsureLoaded();
  auto table = state().tables.find(state().current);
  return table != state().tables.end() && table->second.find(key) != table->second.end();
}

std::string Localization::LanguageForCode(std::string_view code) { return SystemLanguage::NameFromCode(code); }

}  // namespace engine
