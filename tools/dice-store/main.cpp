// dice-store DATA_DIR: what the settings store of a data folder holds for the dice table,
// read the way the program reads it, for checking a folder from outside (after a kill, a
// soak, a crash). Prints:
//   integrity ok                 (SQLite's integrity_check of prefs.sqlite3, first line)
//   table KIND:FINISH:COLOR:MARKING, ...   (the stored table set as written; empty: none)
//   bookmark ID KIND:...         (one line per listed bookmark)
//   setting NAME VALUE           (each switch of the menu: 1, 0, "unset" or "unreadable")
// Exit status 0 when the file is sound, 1 when integrity_check reports a fault or the
// folder has no store, 2 for a wrong command line. Uses the store key the program uses.

#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceDataSet.h"
#include "catalog/DiceSetNotation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsDatabase.h"
#include "persistence/Coffer.h"
#include "persistence/OrinSave.h"
#include "persistence/StoreKeySetting.h"

namespace {

// The first line of integrity_check ("ok" for a sound file), or the reason it cannot run.
std::string IntegrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string verdict;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    verdict = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : "out of memory");
  } else {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    } else {
      verdict = std::string("cannot check: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return verdict;
}

// The menu's switches as stored, each read on its own so one damaged value shows as such.
void PrintSwitches() {
  using KEY_BOOL = OrinSave::KEY_BOOL;
  for (KEY_BOOL key : {KEY_BOOL::SOUND_ENABLE, KEY_BOOL::MOTION_ENABLE, KEY_BOOL::ACCEL_ENABLE, KEY_BOOL::FPS_ENABLE,
                       KEY_BOOL::D10_0To10_ENABLE}) {
    std::string_view name = OrinSave::KeyName(key);
    const char* value = "unset";
    if (engine::Prefs::HasKey(name)) {
      try {
        value = Coffer::instance().ReadEncBool(name, false) ? "1" : "0";
      } catch (const std::exception&) {
        value = "unreadable";
      }
    }
    std::cout << "setting " << name << " " << value << "\n";
  }
}

void PrintRecords() {
  engine::Scene scene;
  OrinSave* save = scene.CreateGameObject("OrinSave").AddComponent<OrinSave>();
  std::cout << "table " << DiceSetNotation::Format(DiceResourceDataSet::Load(DiceDataSet::ID_CURRENT_DICE_LIST))
            << "\n";
  std::string listed = save->ReadString(OrinSave::KEY_STRING::BOOK_MARKS, "");
  std::size_t at = 0;
  while (!listed.empty() && at <= listed.size()) {
    std::size_t comma = listed.find(',', at);
    std::string id = listed.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    std::cout << "bookmark " << id << " " << DiceSetNotation::Format(DiceResourceDataSet::Load(id)) << "\n";
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  PrintSwitches();
}

}  // namespace

int Inspect(const std::filesystem::path& folder) {
  std::filesystem::path file = folder / engine::PrefsDatabase::kFileName;
  if (!std::filesystem::is_regular_file(file)) {
    std::cerr << "dice-store: " << folder.string() << " holds no settings store (" << file.filename().string()
              << ")\n";
    return 1;
  }
  std::string integrity = IntegrityOf(file);
  std::cout << "integrity " << integrity << "\n";
  if (integrity != "ok") return 1;
  if (StoreKeySetting::Lookup key = StoreKeySetting::Find(); !key.key) {
    std::cerr << "dice-store: no usable store key: " << key.problem << "; " << StoreKeySetting::Requirement() << "\n";
    return 1;
  }
  engine::Application::SetPersistentDataPath(folder);
  PrintRecords();
  engine::Prefs::Close();
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 2 || std::string_view(argv[1]) == "--help") {
    (argc == 2 ? std::cout : std::cerr) << "usage: dice-store DATA_DIR\n"
                                           "Prints the integrity of DATA_DIR's settings store, the stored table set "
                                           "and the bookmarks, and the menu's switches.\n";
    return argc == 2 ? 0 : 2;
  }
  // Whatever the folder's path or content (too long, not readable), a message, not an abort.
  try {
    return Inspect(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "dice-store: " << error.what() << "\n";
    return 1;
  }
}
