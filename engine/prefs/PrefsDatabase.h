#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

// The stored preferences of one data folder: the file DATA_DIR/prefs.sqlite3 with one table
// `prefs` (key, type, value). Every value is kept in memory as well, so reads never touch the
// disk; changes are collected and written in one transaction by Save, which returns only
// once the commit is on storage (WAL journal, synchronous=FULL: one fsync per commit). A
// lock file beside the database keeps a second running copy out for the whole run.
//
// Opening never fails: a file that is damaged or not a database is moved aside with a time
// stamp and a fresh store is started; a folder held by another running copy, or one that
// cannot be opened at all, gives a store that lives in memory only. Each case writes one
// error line that says what happened.
class PrefsDatabase {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";
  // The data folder and the store's files are the user's alone.
  static constexpr mode_t kFolderMode = 0700;
  static constexpr mode_t kFileMode = 0600;

  explicit PrefsDatabase(std::filesystem::path folder);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  bool HasKey(std::string_view key) const;
  // The stored value of the key when it has that type, else the default.
  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  const PrefValue* Find(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last save in one durable transaction; true once they are
  // on storage (or when the store lives in memory only). A failure (full disk, read-only
  // folder, I/O error) keeps the changes, so the next save writes them all, and writes one
  // error line until a save succeeds again.
  bool Save();
  // The last save failed and its changes wait for the next one.
  bool saveFailing() const { return saveFailing_; }
  // How many times saving started to fail in this run (each spell of failures counts once).
  int saveFailures() const { return saveFailures_; }

  // False when the store lives in memory only (see above): nothing is written to disk.
  bool persistent() const { return db_ != nullptr; }
  std::size_t size() const { return values_.size(); }
  const std::filesystem::path& folder() const { return folder_; }

  // Calls visit(key, text) for every text value (in no particular order).
  template <class Visit>
  void ForEachText(Visit visit) const {
    for (const auto& [key, value] : values_) {
      if (const std::string* text = std::get_if<std::string>(&value)) visit(std::string_view(key), *text);
    }
  }

  // From now on the store lives in memory only and starts empty: the file is closed as it
  // is, with nothing of this run written to it, and stays locked against other copies.
  void KeepInMemoryOnly();

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using ValueMap = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;
  using ChangeMap = std::unordered_map<std::string, std::optional<PrefValue>, KeyHash, std::equal_to<>>;

  void Open();
  void OpenFile();
  void LoadRows();
  void CloseFile();
  void MoveDamagedFileAside(const std::string& reason);
  void SyncFolder() const;
  void Set(std::string_view key, PrefValue value);
  // The reason of the failure, nullopt once committed.
  std::optional<std::string> WriteChanges();
  void ReportSaveFailure(const std::string& reason);
  void ReportSavedAgain();
  void BindAndStep(sqlite3_stmt* statement, const std::string& key, const std::optional<PrefValue>& value);
  void Execute(const char* sql);
  sqlite3_stmt* Prepare(const char* sql);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  int lockDescriptor_ = -1;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  ValueMap values_;
  ChangeMap changes_;
  bool clearAll_ = false;
  bool saveFailing_ = false;
  int saveFailures_ = 0;
};

}  // namespace engine
