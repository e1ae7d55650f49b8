// libFuzzer target for the readers of stored dice sets. The first byte picks the way in:
//   0  the bytes as a record body (version, count, entries);
//   1  the bytes as a record body, stored the way a set is (Base64, encrypted) and loaded;
//   2  the bytes as the stored text itself (what a damaged or foreign store holds);
//   3  the bytes as the older per-field form: a die count, then the four fields of each die.
// Whatever the bytes, reading gives a list of catalog entries (empty for a damaged record)
// and never throws; a crash, a leak, undefined behaviour or a read that runs for long is a
// finding.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "catalog/DiceResourceDataSet.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "persistence/Base64.h"
#include "persistence/LittleEndianReader.h"
#include "persistence/OrinSave.h"
#include "persistence/RijndaelCrypt.h"

namespace {

constexpr const char* kKeyText = "{A1B2C3D4-E5F6-4A7B-8C9D-E0F1A2B3C4D5}{B6C7D8E9-F0A1-4B2C-9D3E-F4A5B6C7D8E9}";
constexpr const char* kId = "ID_CurrentDiceList";

struct Store {
  Store() {
    char pattern[] = "/tmp/dice-set-fuzz-XXXXXX";
    folder = ::mkdtemp(pattern);
    ::setenv("DICE_STORE_KEY", kKeyText, 1);
    engine::Application::SetPersistentDataPath(folder);
    engine::Console::SetSink([](engine::LogLevel, std::string_view) {});
    scene = std::make_unique<engine::Scene>();
    scene->CreateGameObject("OrinSave").AddComponent<OrinSave>();
  }
  ~Store() {
    scene.reset();
    engine::Prefs::Close();
    std::filesystem::remove_all(folder);
  }

  // Values go into the preferences without a save: nothing of the fuzzing reaches the disk.
  // The cipher refuses an empty text; an empty stored text is a case of its own then.
  void Put(const std::string& key, const std::string& plain) {
    engine::Prefs::SetString(key, plain.empty() ? plain : crypt.EncryptToString(plain));
  }
  void PutInt(const std::string& key, std::int32_t value) { Put(key, std::to_string(value)); }

  std::filesystem::path folder;
  std::unique_ptr<engine::Scene> scene;
  RijndaelCrypt crypt{std::string_view(kKeyText)};
};

std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t index) {
  std::uint8_t word[4] = {};
  for (std::size_t i = 0; i < 4 && 4 * index + i < bytes.size(); ++i) word[i] = bytes[4 * index + i];
  std::int32_t value;
  std::memcpy(&value, word, sizeof value);
  return value;
}

void StoreLegacy(Store& store, std::span<const std::uint8_t> bytes) {
  const char* fields[] = {"DICE_TYPE", "DICE_MAT_TYPE", "DICE_COLOR", "DICE_FONT_TYPE"};
  store.PutInt(std::string("DICE_NUM") + kId, Int32At(bytes, 0));
  std::size_t words = bytes.size() / 4;
  for (std::size_t word = 1; word < words; ++word) {
    std::size_t die = (word - 1) / 4;
    store.PutInt(fields[(word - 1) % 4] + std::string(kId) + std::to_string(die), Int32At(bytes, word));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Store store;
  if (size == 0) return 0;
  std::span<const std::uint8_t> bytes(data + 1, size - 1);
  engine::Prefs::DeleteAll();
  switch (data[0] % 4) {
    case 0: {
      LittleEndianReader reader(bytes);
      try {
        DiceResourceDataSet::Read(reader);
      } catch (const FormatError&) {  // a short body: the string reader turns it into an error line
      }
      return 0;
    }
    case 1:
      store.Put(kId, Base64::Encode(bytes));
      store.PutInt(std::string("SAVED_NEW") + kId, 1);
      break;
    case 2:
      engine::Prefs::SetString(kId, std::string(bytes.begin(), bytes.end()));
      store.PutInt(std::string("SAVED_NEW") + kId, 1);
      break;
    default:
      StoreLegacy(store, bytes);
      break;
  }
  DiceResourceDataSet set{std::string(kId)};
  (void)set.Name();
  return 0;
}
