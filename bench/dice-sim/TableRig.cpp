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
#include "engine/host/FrameLoop.h"
#include "engine/prefs/Prefs.h"

namespace {

constexpr float kEscapeMargin = 0.5f;

std::filesystem::path MakeDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dice-rig-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a data folder under " + pattern);
  return pattern;
}

}  // namespace

TableRig::TableRig(std::uint32_t seed, const std::vector<DiceResourceData>& set, const TableSceneOptions& options)
    : dataDir_(MakeDataDir()), options_(options) {
  engine::Prefs::Close();
  engine::Application::SetPersistentDataPath(dataDir_);
  scene_ = std::make_unique<engine::Scene>(seed);
  scene_->MakeCurrent();
  parts_ = BuildTableScene(*scene_, options_);
  // Stored before the controller starts, so it restores exactly this set.
  DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, set);
}

TableRig::~TableRig() {
  scene_.reset();
  engine::Prefs::Close();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

void TableRig::Step() { engine::FrameLoop::Step(*scene_, kFrameDelta); }

bool TableRig::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
  float start = now();
  while (now() - start < maxSeconds) {
    Step();
    if (condition()) return true;
  }
  return false;
}

bool TableRig::AnyDieOutside() const {
  float halfWidth = options_.arenaWidth * 0.5f + kEscapeMargin;
  float halfDepth = options_.arenaDepth * 0.5f + kEscapeMargin;
  float top = options_.arenaHeight + kEscapeMargin;
  for (const auto& data : parts_.main->CurrentDice().DiceList()) {
    const Die* die = data->GetDie();
    if (!die) continue;
    engine::Vector3 p = die->transform().position();
    if (std::abs(p.x) > halfWidth || std::abs(p.z) > halfDepth || p.y < -kEscapeMargin || p.y > top) return true;
  }
  return false;
}
