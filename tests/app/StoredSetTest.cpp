// The table's stored set survives every way a run can end early: an empty script, a first
// line that fails, `quit` at once, a run of zero or one frame, a run that ends in the
// middle of a `set`. What was stored before stays (or the set being built is stored).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceDataSet.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "persistence/OrinSave.h"

namespace {

using Data = DiceResourceData;
using List = std::vector<Data>;

const List kSaved{{Data::TYPE::d20, Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::number},
                  {Data::TYPE::d12, Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::number}};
const List kFourD4(4, Data{Data::TYPE::d4, Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::number});

struct EarlyEnd {
  const char* name;
  const char* script;  // null: no script
  std::vector<std::string> arguments;
  const List* stored;  // what the store holds afterwards
};

class StoredSetTest : public ::testing::TestWithParam<EarlyEnd> {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-stored-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    dataDir = folder / "data";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Opens the data folder's store in a scene of its own for `use`.
  template <class Use>
  void WithStore(Use use) {
    engine::Prefs::Close();
    engine::Application::SetPersistentDataPath(dataDir);
    {
      engine::Scene scene;
      scene.CreateGameObject("OrinSave").AddComponent<OrinSave>();
      use();
    }
    engine::Prefs::Close();
  }

  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"dice-table", "--headless", "--data-dir", dataDir.string()});
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out;
    std::ostringstream err;
    return Program::Main(static_cast<int>(argv.size()), argv.data(), out, err);
  }

  std::filesystem::path folder;
  std::filesystem::path dataDir;
};

TEST_P(StoredSetTest, KeepsTheSavedSet) {
  std::filesystem::create_directories(dataDir);
  WithStore([] { DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, kSaved); });
  std::vector<std::string> arguments = GetParam().arguments;
  if (GetParam().script) {
    std::filesystem::path script = folder / "script.txt";
    std::ofstream(script) << GetParam().script;
    arguments.insert(arguments.end(), {"--script", script.string()});
  }
  Run(arguments);
  List stored;
  WithStore([&] { stored = DiceResourceDataSet::Load(DiceDataSet::ID_CURRENT_DICE_LIST); });
  EXPECT_EQ(stored, *GetParam().stored) << stored.size() << " dice stored";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StoredSetTest,
    ::testing::Values(EarlyEnd{"EmptyScript", "", {}, &kSaved},
                      EarlyEnd{"FirstLineFails", "tap NoSuchButton\n", {}, &kSaved},
                      EarlyEnd{"QuitAtOnce", "quit\n", {}, &kSaved},
                      EarlyEnd{"NoFrame", nullptr, {"--frames", "0"}, &kSaved},
                      EarlyEnd{"OneFrame", nullptr, {"--frames", "1"}, &kSaved},
                      EarlyEnd{"DemoWithoutFrames", nullptr, {"--demo", "--frames", "0"}, &kSaved},
                      EarlyEnd{"EndInTheMiddleOfASet", "set 4d4\n", {"--frames", "4"}, &kFourD4}),
    [](const ::testing::TestParamInfo<EarlyEnd>& run) { return std::string(run.param.name); });

}  // namespace
