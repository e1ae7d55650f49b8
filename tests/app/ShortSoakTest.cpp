// A short soak: random user actions over whatever the screens show, with the store; the run
// ends normally (a sanitizer report fails the test run), and the stored table set is the
// table's dice at the end. scripts/soak runs the long one and watches the memory.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceDataSet.h"
#include "catalog/DiceSetNotation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "persistence/OrinSave.h"

namespace {

// The dump's dice written as DiceSetNotation::Format writes a set.
std::string TableOf(const nlohmann::json& dump) {
  std::string text;
  for (const auto& die : dump["dice"]) {
    if (!text.empty()) text += ", ";
    text += die["type"].get<std::string>() + ":" + die["matType"].get<std::string>() + ":" +
            die["color"].get<std::string>() + ":" + die["fontType"].get<std::string>();
  }
  return text;
}

std::string StoredTableOf(const std::filesystem::path& data) {
  engine::Prefs::Close();
  engine::Application::SetPersistentDataPath(data);
  std::string stored;
  {
    engine::Scene scene;
    scene.CreateGameObject("OrinSave").AddComponent<OrinSave>();
    stored = DiceSetNotation::Format(DiceResourceDataSet::Load(DiceDataSet::ID_CURRENT_DICE_LIST));
  }
  engine::Prefs::Close();
  return stored;
}

TEST(ShortSoakTest, RandomActionsEndWithTheStoredSetBeingTheTable) {
  std::string pattern = (std::filesystem::temp_directory_path() / "dice-soak-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  const std::filesystem::path dump = folder / "end.json";
  const std::filesystem::path script = folder / "soak.txt";
  std::ofstream(script) << "until roll-ended 60\nrandom 150 2\nwait 3\ndump " << dump.string() << "\nquit\n";
  const std::string data = (folder / "data").string();
  std::vector<const char*> argv = {"dice-table", "--headless", "--data-dir", data.c_str(), "--script", script.c_str()};
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(Program::Main(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
  std::string table = TableOf(nlohmann::json::parse(std::ifstream(dump)));
  EXPECT_FALSE(table.empty());
  EXPECT_EQ(StoredTableOf(data), table);
  std::filesystem::remove_all(folder);
}

}  // namespace
