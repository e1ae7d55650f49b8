/*
 * Builds the table scene over a temporary data folder and drives it in fixed frames. The
 * constructor sets the data path and screen size, builds the scene and stores the dice set, but
 * runs no frame; WaitForSet must follow before the dice can be used. Waiting goes through RunUntil
 * and Step, and is measured on the scene's own clock.
 */
#include "TableRig.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceDataSet.h"
#include "dice/DiceMain.h"
#include "dice/Die.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/prefs/Prefs.h"

namespace {

std::filesystem::path MakeDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dice-rig-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so `pattern` holds the real folder
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a data folder under " + pattern);
  return pattern;
}

}  // namespace

TableRig::TableRig(std::uint32_t seed, const std::vector<DiceResourceData>& set, const TableSceneOptions& options,
                   int screenWidth, int screenHeight, Scope scope)
    : dataDir_(MakeDataDir()), options_(options), scope_(scope) {
  engine::Prefs::Close();
  engine::Application::SetPersistentDataPath(dataDir_);
  engine::Screen::SetSize(screenWidth, screenHeight);
  scene_ = std::make_unique<engine::Scene>(seed);
  scene_->MakeCurrent();
  // Has to be set before BuildTableScreen, which takes the options as they are then.
  if (scope == Scope::PhysicsOnly) options_.dice.trail = false;
  parts_ = BuildTableScreen(*scene_, options_);
  if (scope == Scope::PhysicsOnly) {
    // The same arena, fitted to the same dice on the same screen, without what is not physics.
    parts_.table.main->barrierTemplate = nullptr;
    if (parts_.ui.uiRoot) parts_.ui.uiRoot->SetActive(false);
  }
  // Stored before the controller starts, so it restores exactly this set.
  DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, set);
}

TableRig::~TableRig() {
  // The scene goes first, while its folder still exists, and the preferences are closed before the
  // folder is removed. The error code overload keeps a failed removal from throwing out of the
  // destructor.
  scene_.reset();
  engine::Prefs::Close();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

void TableRig::Step() { engine::FrameLoop::Step(*scene_, kFrameDelta); }

void TableRig::WaitForSet() {
  constexpr float kBuildSeconds = 60.0f;
  RunUntil([&] { return !main().isAddingDice && !main().CurrentDice().DiceList().empty(); }, kBuildSeconds);
  if (scope_ != Scope::PhysicsOnly) return;
  for (const auto& data : main().CurrentDice().DiceList()) {
    if (Die* die = data->GetDie()) die->SetEnabled(false);
  }
}

// Steps before it tests, so a condition that already holds still costs one frame.
bool TableRig::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
  float start = now();
  while (now() - start < maxSeconds) {
    Step();
    if (condition()) return true;
  }
  return false;
}
