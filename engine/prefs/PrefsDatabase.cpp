/*
 * Keeps an in-memory map of preferences in step with an SQLite file. Opening takes the lock file,
 * then opens and checks the database, then loads the rows into `values_`, which answers the reads
 * from then on. Setters and deletions change `values_` at once and note the same change in
 * `changes_` or `clearAll_`; Save replays those notes in one transaction and drops them only after
 * the commit. A null `db_` is the sign of a memory-only store. SQLite failures travel as
 * SqliteFailure exceptions inside the class and are caught in Open, MoveDamagedFileAside and
 * WriteChanges, so they end as console lines or a false return.
 */
#include "engine/prefs/PrefsDatabase.h"

#include "engine/prefs/StoreFileSystem.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Console.h"
#include "engine/core/SafeFile.h"

namespace engine {
namespace {

// `value` has no declared type on purpose: SQLite then converts nothing and keeps the storage
// class that was bound, which ReadRowValue compares with the type column.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL,"
    " value"
    ") WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
// Shares parameter ?1 with the upsert, so BindAndStep can bind the key the same way for both
// statements.
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";

// A failed SQLite call with its result code, so that damage (move the file aside) can be
// told from a file we must not touch (no access, disk trouble).
struct SqliteFailure {
  int code;
  std::string message;
};

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT. Without the mask such a file would be taken for one that must
// stay where it is.
bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// The cases follow the order of the alternatives in PrefValue. These names are stored in the file
// and compared in ReadRowValue, so reordering the variant or renaming one makes existing rows
// unreadable.
const char* TypeName(const PrefValue& value) {
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

// One row as read back; nullopt when its type column or storage class makes no sense.
std::optional<PrefValue> ReadRowValue(sqlite3_stmt* row) {
  const unsigned char* typeText = sqlite3_column_text(row, 1);
  std::string_view type = typeText ? reinterpret_cast<const char*>(typeText) : "";
  int storage = sqlite3_column_type(row, 2);
  if (type == "int" && storage == SQLITE_INTEGER) {
    sqlite3_int64 value = sqlite3_column_int64(row, 2);
    // SQLite integers have 64 bits; a stored 3000000000 is rejected here instead of being cut down
    // to some other int.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return PrefValue(static_cast<int>(value));
  }
  if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
    return PrefValue(static_cast<float>(sqlite3_column_double(row, 2)));
  }
  if (type == "float" && storage == SQLITE_NULL) {
    // SQLite stores a NaN as NULL.
    return PrefValue(std::numeric_limits<float>::quiet_NaN());
  }
  if (type == "string" && storage == SQLITE_TEXT) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
    // The byte count is asked for after the text, so it is the length of the UTF-8 form, and text
    // with a zero byte inside comes back whole.
    return PrefValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
  }
  return std::nullopt;
}

// SQLite's files take the permissions of the database file: created here first, the
// settings and their journal are the user's alone.
void CreatePrivateFile(const std::filesystem::path& file) {
  // O_EXCL makes this fail on a file that exists, which keeps its content and mode. The failure is
  // not reported here: if the file cannot be used, SQLite's own open gives the reason.
  int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, PrefsDatabase::kFileMode);
  if (descriptor >= 0) ::close(descriptor);
}

// SQLite opens no file whose path is longer than this.
constexpr std::size_t kLongestSqlitePath = 512;

// Measures the journal's path because it is longer than the database's by the four bytes of
// "-wal": a 508-byte path just fits, one of 509 gets the note.
std::string PathLengthNote(const std::filesystem::path& file) {
  std::size_t length = file.native().size() + std::string_view("-wal").size();
  if (length <= kLongestSqlitePath) return "";
  return "; the path of its journal is " + std::to_string(length) + " bytes long, the store opens paths of up to " +
         std::to_string(kLongestSqlitePath) + " bytes: choose a shorter data folder";
}

}  // namespace

// `file_` is built from the member `folder_`, not from the moved-from parameter, so `folder_` must
// stay declared before `file_`.
PrefsDatabase::PrefsDatabase(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / kFileName) {
  Open();
}

// The order matters: saving needs the open database, and the lock is released last, so that
// another copy cannot open the file while this one is still writing or closing it.
PrefsDatabase::~PrefsDatabase() {
  Save();
  CloseFile();
  if (lockDescriptor_ >= 0) ::close(lockDescriptor_);
}

// Each early return leaves `db_` null, and with it a memory-only store. The lock is held from here
// until the destructor, even when the database itself could not be opened.
void PrefsDatabase::Open() {
  if (std::string error; !SafeFile::CreateFolders(folder_, kFolderMode, error)) {
    Console::Error("prefs: cannot create the data folder " + folder_.string() + " (" + error +
                   "); settings of this run are kept in memory only");
    return;
  }
  // A second running copy would write the same file under our feet; the lock file tells it
  // apart from a damaged database (an flock never touches SQLite's own locks on the file).
  const std::filesystem::path lockFile = WithSuffix(file_, ".lock");
  lockDescriptor_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
  if (lockDescriptor_ < 0 || ::flock(lockDescriptor_, LOCK_EX | LOCK_NB) != 0) {
    // Copied at once, because the close below may change errno.
    int reason = errno;
    if (lockDescriptor_ >= 0) ::close(lockDescriptor_);
    lockDescriptor_ = -1;
    if (reason == EWOULDBLOCK) {
      Console::Error("prefs: another running copy of the program is using the settings in " + folder_.string() +
                     "; this copy starts with default settings and does not save them");
    } else {
      Console::Error("prefs: cannot use the lock file " + lockFile.string() + " (" + std::strerror(reason) +
                     "); settings of this run are kept in memory only");
    }
    return;
  }
  try {
    OpenFile();
    LoadRows();
  } catch (const SqliteFailure& failure) {
    CloseFile();
    // LoadRows may have failed halfway; the rows it had already read must not pass for the
    // settings.
    values_.clear();
    if (!IsDamage(failure.code)) {
      Console::Error("prefs: cannot open " + file_.string() + " (" + failure.message + PathLengthNote(file_) +
                     "); settings of this run are kept in memory only");
      return;
    }
    MoveDamagedFileAside(failure.message);
  }
  // Also reached after a damaged file was moved aside, so one sync covers both the rename and the
  // newly created file.
  SyncFolder();
}

// A file just created or renamed exists after a power cut only once its folder is on
// storage too; SQLite syncs the folder for its journal, not for the database file.
void PrefsDatabase::SyncFolder() const {
  int descriptor = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// Throws SqliteFailure at whichever step fails and may leave `db_` or a statement set; the callers
// answer with CloseFile.
void PrefsDatabase::OpenFile() {
  // A link would have this run write the settings into the file it points at, a pipe would
  // stop it: either is put aside like a damaged file.
  if (std::string refusal = SafeFile::RefusalToWrite(file_); !refusal.empty()) throw SqliteFailure{SQLITE_NOTADB, refusal};
  CreatePrivateFile(file_);
  int result = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                               nullptr);
  if (result != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails; it holds the more exact message
    // and still has to be closed.
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
    throw SqliteFailure{result, message};
  }
  sqlite3_extended_result_codes(db_, 1);
  // The lock file already keeps other copies out; holding SQLite's lock for the whole run
  // spares the shared-memory index and the lock calls of every transaction.
  Execute("PRAGMA locking_mode = EXCLUSIVE");
  // Comes after the locking mode: only a connection that is already exclusive when it first uses
  // the WAL does without the shared-memory file.
  Execute("PRAGMA journal_mode = WAL");
  Execute("PRAGMA synchronous = FULL");
  Execute(kSchema);
  sqlite3_stmt* check = Prepare("PRAGMA quick_check");
  int step = sqlite3_step(check);
  // The text belongs to the statement, so it is copied before the finalize. An intact file gives
  // the single row "ok"; otherwise the first row describes a problem, and that one is enough for
  // the message.
  std::string verdict = step == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
  sqlite3_finalize(check);
  if (step != SQLITE_ROW) throw SqliteFailure{step, sqlite3_errmsg(db_)};
  if (verdict != "ok") throw SqliteFailure{SQLITE_CORRUPT, "integrity check: " + verdict};
  // Prepared once and kept until CloseFile, since each save runs them again for every changed key.
  upsert_ = Prepare(kUpsert);
  remove_ = Prepare(kRemove);
}

// Fills `values_` directly and not through Set, so that loaded rows do not count as changes to be
// saved.
void PrefsDatabase::LoadRows() {
  sqlite3_stmt* rows = Prepare("SELECT key, type, value FROM prefs");
  int step;
  while ((step = sqlite3_step(rows)) == SQLITE_ROW) {
    if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) continue;
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                    static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));
    if (std::optional<PrefValue> value = ReadRowValue(rows)) {
      values_.insert_or_assign(std::move(key), std::move(*value));
    } else {
      Console::Warning("prefs: the stored entry \"" + key + "\" has no valid type and value; it is ignored");
    }
  }
  // Finalized before the throw: a statement left open would make sqlite3_close refuse to close the
  // database.
  sqlite3_finalize(rows);
  if (step != SQLITE_DONE) throw SqliteFailure{step, sqlite3_errmsg(db_)};
}

// Works at any stage of opening and more than once, because SQLite ignores null statements and a
// null handle. The statements go first, as sqlite3_close fails while one is still open.
void PrefsDatabase::CloseFile() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

// Expects the database to be closed already. Leaves either a fresh open store or, with `db_` null,
// a memory-only one.
void PrefsDatabase::MoveDamagedFileAside(const std::string& reason) {
  std::filesystem::path aside = WithSuffix(file_, ".damaged-" + UtcStamp());
  // A rename would replace an existing file, so a free name is looked for: a second damaged file
  // within the same second gets "-2". symlink_status counts a dangling link as taken too.
  for (int attempt = 2; std::filesystem::exists(std::filesystem::symlink_status(aside)); ++attempt) {
    aside = WithSuffix(file_, ".damaged-" + UtcStamp() + "-" + std::to_string(attempt));
  }
  std::error_code error;
  std::filesystem::rename(file_, aside, error);
  if (error) {
    Console::Error("prefs: the settings file " + file_.string() + " could not be read (" + reason +
                   ") nor moved aside (" + error.message() + "); settings of this run are kept in memory only");
    return;
  }
  // The journal belongs with the file it was written for.
  std::filesystem::rename(WithSuffix(file_, "-wal"), WithSuffix(aside, "-wal"), error);
  std::filesystem::remove(WithSuffix(file_, "-shm"), error);
  Console::Error("prefs: the settings file " + file_.string() + " could not be read (" + reason + "); it was moved to " +
                 aside.string() + " and the program starts with fresh settings");
  // No LoadRows, as the new table is empty. A second failure is not moved aside again, which rules
  // out a loop.
  try {
    OpenFile();
  } catch (const SqliteFailure& failure) {
    CloseFile();
    Console::Error("prefs: cannot create a fresh settings file " + file_.string() + " (" + failure.message +
                   "); settings of this run are kept in memory only");
  }
}

// Dropping the noted changes as well leaves the destructor's Save nothing to do. `lockDescriptor_`
// is left open, which is what keeps the folder locked.
void PrefsDatabase::KeepInMemoryOnly() {
  CloseFile();
  values_.clear();
  changes_.clear();
  clearAll_ = false;
}

bool PrefsDatabase::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// The pointer leads into `values_`: a later Set of the key changes the value behind it, and
// deleting the key ends its life.
const PrefValue* PrefsDatabase::Find(std::string_view key) const {
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

int PrefsDatabase::GetInt(std::string_view key, int defaultValue) const {
  const PrefValue* value = Find(key);
  const int* stored = value ? std::get_if<int>(value) : nullptr;
  return stored ? *stored : defaultValue;
}

float PrefsDatabase::GetFloat(std::string_view key, float defaultValue) const {
  const PrefValue* value = Find(key);
  const float* stored = value ? std::get_if<float>(value) : nullptr;
  return stored ? *stored : defaultValue;
}

std::string PrefsDatabase::GetString(std::string_view key, std::string_view defaultValue) const {
  const PrefValue* value = Find(key);
  const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
  return stored ? *stored : std::string(defaultValue);
}

void PrefsDatabase::SetInt(std::string_view key, int value) { Set(key, PrefValue(value)); }
void PrefsDatabase::SetFloat(std::string_view key, float value) { Set(key, PrefValue(value)); }
void PrefsDatabase::SetString(std::string_view key, std::string_view value) { Set(key, PrefValue(std::string(value))); }

// Keeps one entry per key in `changes_`, the latest, so ten sets between two saves write one row.
// It also replaces a deletion noted earlier. Equal values are not filtered out: setting the same
// value again still causes a write.
void PrefsDatabase::Set(std::string_view key, PrefValue value) {
  auto change = changes_.find(key);
  if (change == changes_.end()) {
    changes_.emplace(std::string(key), value);
  } else {
    change->second = value;
  }
  auto stored = values_.find(key);
  if (stored == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    stored->second = std::move(value);
  }
}

void PrefsDatabase::DeleteKey(std::string_view key) {
  auto stored = values_.find(key);
  if (stored == values_.end()) return;
  values_.erase(stored);
  // An empty optional stands for a deletion. If the key was set but never saved, the DELETE simply
  // matches no row.
  changes_.insert_or_assign(std::string(key), std::nullopt);
}

// Earlier changes are moot once the table is emptied. Later sets collect in `changes_` again and
// are written after the wipe.
void PrefsDatabase::DeleteAll() {
  values_.clear();
  changes_.clear();
  clearAll_ = true;
}

// In a memory-only store the notes are just dropped, as `values_` already holds the result. On
// failure the early return leaves both `changes_` and `clearAll_` for the next attempt.
bool PrefsDatabase::Save() {
  if (!clearAll_ && changes_.empty()) return true;
  if (db_) {
    std::optional<std::string> failure = WriteChanges();
    if (failure) {
      ReportSaveFailure(*failure);
      return false;
    }
    ReportSavedAgain();
    StoreFileSystem::Persist(folder_);
  }
  changes_.clear();
  clearAll_ = false;
  return true;
}

std::optional<std::string> PrefsDatabase::WriteChanges() {
  try {
    // IMMEDIATE takes the write lock now, so a database that cannot be locked fails before any row
    // is touched.
    Execute("BEGIN IMMEDIATE");
    // Must run before the loop, or it would delete the rows just written. Within the loop the
    // order is free, because each key occurs once.
    if (clearAll_) Execute("DELETE FROM prefs");
    for (const auto& [key, value] : changes_) BindAndStep(value ? upsert_ : remove_, key, value);
    Execute("COMMIT");
    return std::nullopt;
  } catch (const SqliteFailure& failure) {
    // After some errors, such as a full disk, SQLite may have rolled back by itself; autocommit is
    // then on again and a ROLLBACK would only fail. Plain sqlite3_exec is used because Execute
    // could throw out of this handler.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return failure.message;
  }
}

// Three failed saves in a row give one line and raise the count by one; ReportSavedAgain arms it
// for the next spell.
void PrefsDatabase::ReportSaveFailure(const std::string& reason) {
  if (saveFailing_) return;
  saveFailing_ = true;
  ++saveFailures_;
  Console::Error("prefs: cannot save the settings to " + file_.string() + " (" + reason +
                 "); the program goes on with them in memory and saves them all at the next change that can be "
                 "written");
}

void PrefsDatabase::ReportSavedAgain() {
  if (!saveFailing_) return;
  saveFailing_ = false;
  Console::Warning("prefs: the settings are saved to " + file_.string() + " again");
}

// SQLITE_STATIC means SQLite keeps the pointers and copies nothing, so key and text must stay
// unchanged until the bindings are cleared below. They live in `changes_`, which Save clears only
// afterwards.
void PrefsDatabase::BindAndStep(sqlite3_stmt* statement, const std::string& key, const std::optional<PrefValue>& value) {
  sqlite3_reset(statement);
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (value) {
    sqlite3_bind_text(statement, 2, TypeName(*value), -1, SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&*value)) {
      sqlite3_bind_int(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&*value)) {
      // Every finite float is exact as a double, so the cast back in ReadRowValue gives the same
      // number.
      sqlite3_bind_double(statement, 3, static_cast<double>(*real));
    } else {
      const std::string& text = std::get<std::string>(*value);
      sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
  }
  int result = sqlite3_step(statement);
  // Done before the result is checked, so that a failed statement is also ready for the next save
  // and keeps no pointer into `changes_`.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (result != SQLITE_DONE) throw SqliteFailure{result, sqlite3_errmsg(db_)};
}

void PrefsDatabase::Execute(const char* sql) {
  char* message = nullptr;
  int result = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (result != SQLITE_OK) {
    // Copies the message before it is freed; SQLite allocated it and leaves the freeing to the
    // caller.
    SqliteFailure failure{result, message ? message : sqlite3_errstr(result)};
    sqlite3_free(message);
    throw failure;
  }
}

// The caller owns the statement and must finalize it. The persistent flag is only a hint to SQLite
// that the statement may be kept for long.
sqlite3_stmt* PrefsDatabase::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (result != SQLITE_OK) throw SqliteFailure{result, sqlite3_errmsg(db_)};
  return statement;
}

}  // namespace engine
