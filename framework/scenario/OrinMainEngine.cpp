/*
 * Starts, switches and stops scenario playback. A start stops the tasks running on this component
 * and begins one coroutine that loads what it needs, sets the position in currentData and then
 * runs the commands from there. CoStartEngine hands over to JumpAsync through StartScenario, and
 * JumpAsync and JumpPageAsync both end in the scenario's UpdateScenarioAsync. They share state,
 * isWaitLoading and playbackId, so a stopped coroutine must not write to these again.
 */
#include "framework/scenario/OrinMainEngine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/scenario/OrinDataManager.h"
#include "framework/scenario/OrinInput.h"
#include "framework/scenario/OrinSaveManager.h"
#include "framework/scenario/OrinScenarioData.h"
#include "framework/scenario/OrinScenarioError.h"
#include "framework/views/OrinBacklogManager.h"
#include "framework/views/OrinBgManager.h"
#include "framework/views/OrinCharacterManager.h"
#include "framework/views/OrinMessageWindow.h"
#include "framework/views/OrinSelectionManager.h"
#include "shell/Debug.h"

OrinMainEngine& OrinMainEngine::Create(engine::Scene& scene, engine::Transform* parent) {
  engine::Scene::AwakeBatch batch(scene);
  engine::GameObject& object = scene.CreateGameObject("OrinMainEngine", parent);
  OrinMainEngine& engine = *object.AddComponent<OrinMainEngine>();
  engine.dataManager = object.AddComponent<OrinDataManager>();
  engine.input = object.AddComponent<OrinInput>();
  engine.backlogManager = object.AddComponent<OrinBacklogManager>();
  engine.messageWindow = object.AddComponent<OrinMessageWindow>();
  engine.messageWindow->input = engine.input.get();
  engine.messageWindow->backLog = engine.backlogManager.get();
  engine.characterManager = object.AddComponent<OrinCharacterManager>();
  engine.bgManager = object.AddComponent<OrinBgManager>();
  engine.selectionManager = object.AddComponent<OrinSelectionManager>();
  return engine;
}

void OrinMainEngine::StopPlayback() {
  StopAllTasks();
  isWaitLoading = false;
  state = STATE::IDLE;
  // A command can get here from inside the running update task. The changed id tells that task,
  // once the call returns, that it has been replaced.
  ++playbackId;
}

// currentData is left alone, so after a failed jump the scenario played before is still the
// current one and Save() still writes it.
void OrinMainEngine::Fail(std::string error) {
  // Report has to come before the move, which gives the text away.
  OrinScenarioError::Report(error);
  lastError = std::move(error);
  isWaitLoading = false;
  state = STATE::IDLE;
}

void OrinMainEngine::StartEngine(const std::string& url) {
  StopPlayback();
  lastError.clear();
  StartTask(CoStartEngine(url));
}

bool OrinMainEngine::StartScenario(const std::string& label) {
  if (dataManager->ScenarioLabelToUrl(label).empty()) {
    lastError = "LoadError scenario " + label + " : refused, an absolute path or '..' leaves the root folder";
    OrinScenarioError::Report(lastError);
    return false;
  }
  StopPlayback();
  StartTask(JumpAsync(label));
  return true;
}

void OrinMainEngine::BackPage(int page) {
  StopPlayback();
  // A choice left open by going back is collected again when playback reaches it; kept, it
  // would show every caption twice.
  selectionManager->Clear();
  StartTask(JumpPageAsync(page));
}

void OrinMainEngine::Reset() { StopPlayback(); }

// The engine's flag covers the set-up and the jumps, the scenario's own flag the files of the
// commands being played.
bool OrinMainEngine::IsWaitLoading() const { return isWaitLoading || (currentData && currentData->IsWaitLoading()); }

void OrinMainEngine::Save() {
  if (currentData) OrinSaveManager::GetCurrentSaveData().Save(*currentData);
}

engine::Task OrinMainEngine::CoStartEngine(std::string url) {
  state = STATE::SETTING_UP;
  isWaitLoading = true;
  // The tables must be in place before StartScenario, which resolves the label through them.
  co_await dataManager->LoadInitAsync(url);
  if (dataManager->SettingData().IsLoadError()) {
    Fail("LoadError setting file : " + url);
    co_return;
  }
  // On success this very task has been stopped and the jump started, so state and isWaitLoading
  // belong to the jump. Only a refused label, which stops nothing, leaves them to be reset here.
  if (!StartScenario(dataManager->SettingData().StartScenario())) {
    isWaitLoading = false;
    state = STATE::IDLE;
  }
}

engine::Task OrinMainEngine::JumpAsync(std::string label) {
  Debug::Log("JumpAsync:" + label);
  state = STATE::JUMPING;
  isWaitLoading = true;
  co_await dataManager->LoadScenarioDataAsync(label);
  // The load task hands back no result; a missing entry is how its failure shows.
  OrinScenarioData* data = dataManager->FindScenarioData(label);
  if (!data) {
    Fail("LoadError scenario " + label + " : " + dataManager->ScenarioLabelToUrl(label));
    co_return;
  }
  currentData = data;
  // Parsed scenarios are kept, so this one may still stand where an earlier run left it.
  currentData->ResetPage();
  // ResetPage has just raised the scenario's own flag, so IsWaitLoading() stays true until the
  // update task clears it at the first command.
  isWaitLoading = false;
  co_await engine::NextFrame();
  state = STATE::PLAYING;
  co_await currentData->UpdateScenarioAsync(*this);
}

engine::Task OrinMainEngine::JumpPageAsync(int page) {
  Debug::Log("JumpPageAsync: :" + std::to_string(page));
  if (!currentData) co_return;  // no scenario has started: there is no page to go back to
  state = STATE::PAGE_JUMPING;
  isWaitLoading = true;
  co_await currentData->JumpPageAsync(page, *this);
  isWaitLoading = false;
  co_await engine::NextFrame();
  state = STATE::PLAYING;
  // Goes on from the index the page jump has set; a ResetPage here would lead back to page 0.
  co_await currentData->UpdateScenarioAsync(*this);
}
