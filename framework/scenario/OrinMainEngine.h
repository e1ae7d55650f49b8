#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

class OrinBacklogManager;
class OrinBgManager;
class OrinCharacterManager;
class OrinDataManager;
class OrinInput;
class OrinMessageWindow;
class OrinScenarioData;
class OrinSelectionManager;

// The driver of scenario playback. It starts from the address of a setting file, moves from
// scenario to scenario (jumps) and back to earlier pages, and saves the position. Every
// multi-frame step is a task on this component, and every start (StartEngine, StartScenario,
// BackPage, Reset) stops all of them first, so there is one line of playback at a time.
//
// States: idle; setting up (IsWaitLoading); jumping (IsWaitLoading until the scenario is
// parsed); playing (IsWaitLoading while a command's files load); page jumping. A setting file
// or a scenario that cannot be loaded ends the task with an error line, IsWaitLoading false
// and LastError() naming what failed, instead of waiting for ever.
//
// The new scenario or page starts playing one frame after its data are ready: a jump made by
// a command then never runs the next scenario inside the old one's step (a scenario that
// jumps to itself would otherwise recurse without end), and the tap that asked for a page
// back is not seen again by the page it leads to.
class OrinMainEngine : public engine::Component {
 public:
  // Which line of playback runs: none, the set-up, a jump, a scenario's commands, a page jump.
  enum class STATE { IDLE, SETTING_UP, JUMPING, PLAYING, PAGE_JUMPING };

  engine::Ref<OrinDataManager> dataManager;
  engine::Ref<OrinMessageWindow> messageWindow;
  engine::Ref<OrinCharacterManager> characterManager;
  engine::Ref<OrinBgManager> bgManager;
  engine::Ref<OrinSelectionManager> selectionManager;
  engine::Ref<OrinBacklogManager> backlogManager;
  engine::Ref<OrinInput> input;

  // Builds the engine with its data manager, input and the presentation states on one new
  // object named "OrinMainEngine" and wires them; views are added beside it by the scene.
  static OrinMainEngine& Create(engine::Scene& scene, engine::Transform* parent = nullptr);

  void StartEngine(const std::string& url);
  // Starts the scenario of `label` from its first command. A label the path rule refuses
  // starts nothing (playback goes on where it is) and returns false after an error line.
  bool StartScenario(const std::string& label);
  // Goes back to `page`; a choice still open is dropped (playback collects it again).
  void BackPage(int page);
  void Reset();

  bool IsWaitLoading() const;
  // Both write the one save record (the current scenario's label and command index); before
  // the first scenario has started there is nothing to save and they do nothing.
  void Save();
  void QuickSave() { Save(); }
  // Restoring playback from the save record is not offered.
  void Load() {}
  void QuickLoad() {}

  STATE State() const { return state; }
  OrinScenarioData* CurrentData() const { return currentData; }
  // The last setting file or scenario that could not be loaded; empty while none failed.
  const std::string& LastError() const { return lastError; }

  // Each start of playback makes a new one; a task that sees another than its own has been
  // stopped and must not go on.
  int PlaybackId() const { return playbackId; }
  bool IsPlayback(int id) const { return id == playbackId; }

  engine::Task CoStartEngine(std::string url);
  engine::Task JumpAsync(std::string label);
  engine::Task JumpPageAsync(int page);

 private:
  void StopPlayback();
  void Fail(std::string error);

  bool isWaitLoading = false;
  STATE state = STATE::IDLE;
  OrinScenarioData* currentData = nullptr;
  std::string lastError;
  int playbackId = 0;
};
