#include "dice/DiceMain.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "catalog/DiceResourceManager.h"
#include "dice/DiceTitle.h"
#include "dice/DiceTouch.h"
#include "dice/Die.h"
#include "dice/IDiceFavorite.h"
#include "dice/IDiceHistory.h"
#include "dice/IDiceLabel.h"
#include "dice/IDiceMenu.h"
#include "dice/IDiceMotionSensor.h"
#include "dice/IDiceResultMark.h"
#include "dice/IDiceResultView.h"
#include "dice/IDiceScreen.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/device/Input.h"
#include "engine/gesture/TouchGestures.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "framework/files/OrinToolKit.h"
#include "persistence/OrinSave.h"
#include "shell/Debug.h"

namespace {

constexpr float kRollingSoundDelay = 0.01f;
constexpr float kRollingSoundRate = 0.2f;
constexpr float kRollEndGrace = 0.1f;
constexpr float kResultDelay = 0.2f;
constexpr float kFlickLift = 3.0f;

}  // namespace

void DiceMain::BindMessages(engine::MessageTable& table) {
  table.Bind("OnPushRollBtn", &DiceMain::OnPushRollBtn);
  table.Bind("OnReleaseRollBtn", &DiceMain::OnReleaseRollBtn);
  table.Bind("OnTapMenu", &DiceMain::OnTapMenu);
  table.Bind("OnTapDustBox", &DiceMain::OnTapDustBox);
  table.Bind("OnTapLog", &DiceMain::OnTapLog);
  table.Bind("OnTapBookMark", &DiceMain::OnTapBookMark);
  table.Bind("PlaySeRolling", &DiceMain::PlaySeRolling);
}

float DiceMain::RealTime() const { return scene().time().realTimeSinceStart(); }

void DiceMain::PlaySE(DiceSE se) const {
  if (sound) sound->PlaySE(se, 1.0f);
}

void DiceMain::SaveCurrentDice() const {
  DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, currentDice.Resource().DataList());
}

void DiceMain::Start() {
  engine::Application::SetTargetFrameRate(60);
  OrinSave* save = OrinSave::GetInstance();
  if (!save) {
    Debug::LogError("The table needs the settings store (OrinSave) in its scene; nothing is restored.");
    return;
  }
  int savedVersion = save->ReadInt(OrinSave::KEY_INT::DICE_VERSION, 1);
  OrinSave::SetLastVesrion(savedVersion);
  Debug::Log("Current Save Version = " + std::to_string(OrinSave::CURRENT_VERSION) + "  Saved Version " +
             std::to_string(savedVersion) + " ");
  std::vector<DiceResourceData> list = currentDice.Load();
  if (menu) menu->GameStart();
  save->WriteInt(OrinSave::KEY_INT::DICE_VERSION, OrinSave::CURRENT_VERSION);
  StartTask(CoCreateDiceSet(std::move(list)));
}

bool DiceMain::GestureGate() const {
  if (isTutorial) return isCameraTutorial;
  return engine::TouchGestures::instance() && engine::TouchGestures::IsEnabled();
}

void DiceMain::Update() {
  bool gate = GestureGate();
  if (!isAddingDice && !isCloseMainUI && !isReview && isEnableInput && gate) {
    RunSensorTriggers();
    return;
  }
  RefreshTotal();
}

void DiceMain::RunSensorTriggers() {
  if (motionSencor && motionSencor->CheckReady()) {
    float changed = motionSencor->GetLastDiffPer();
    bool trigger = menu && menu->IsMotionSensor(changed);
    if (trigger && CheckRollTime(deltaTimeRollSencor)) {
      OnPushRollBtn();
      OnReleaseRollBtn();
    }
    motionSencor->LastCheck();
  }
  if (isCameraTutorial) return;
  float shake = engine::Input::acceleration().magnitude();
  if (menu && menu->IsAccelSensor(shake) && CheckRollTime(deltaTimeRollSencor)) {
    OnPushRollBtn();
    OnReleaseRollBtn();
    return;
  }
  RefreshTotal();
}

void DiceMain::RefreshTotal() {
  if (!resultView || !resultView->IsViewActive()) return;
  int total = currentDice.GetTotal();
  if (total == currentTotal || !currentDice.CheckFixed()) return;
  ShowTotal(total);
  RefreshLog(total);
  currentTotal = total;
}

void DiceMain::ShowTotal(int total) {
  if (logLabel) logLabel->SetText(std::to_string(total));
}

bool DiceMain::CheckRollTime(float deltaTimeRoll) const { return RealTime() - lastTimeRoll > deltaTimeRoll; }

void DiceMain::OnPushRollBtn() {
  bool idle = state == STATE::DEFAULT || state == STATE::WAIT_ROLL_END;
  if (!idle || currentDice.DiceList().empty() || !CheckRollTime(deltaTimeRollButton)) return;
  lastTimeRoll = RealTime();
  if (resultView) resultView->EndView();
  state = STATE::ROLLING;
  RestartRollWait();
  if (isRollButtonTutorial && tutorialRollButtonIcon) tutorialRollButtonIcon->SetActive(false);
}

void DiceMain::OnReleaseRollBtn() {
  if (state != STATE::ROLLING) return;
  lastTimeRoll = RealTime();
  for (const auto& data : currentDice.DiceList()) data->Roll(rotPower, forcePower);
  PlaySE(DiceSE::DICE_ROLL);
  state = STATE::WAIT_ROLL_END;
}

void DiceMain::RestartRollWait() {
  StopAllTasks();
  StartTask(CoWaitRolling());
}

engine::Task DiceMain::CoWaitRolling() {
  if (resultView) resultView->EndView();
  if (state == STATE::ROLLING) InvokeEvery("PlaySeRolling", kRollingSoundDelay, kRollingSoundRate);
  while (state == STATE::ROLLING) {
    for (const auto& data : currentDice.DiceList()) data->UpdateRolling(rotPower);
    co_await engine::NextFrame();
  }
  CancelInvoke("PlaySeRolling");
  co_await engine::WaitForSeconds(kRollEndGrace);
  while (!IsEnd()) co_await engine::NextFrame();
  co_await engine::WaitForSeconds(kResultDelay);
  bool reviewCoversResult = isReview && isTutorial && !isCameraTutorial && !isRollButtonTutorial;
  if (!reviewCoversResult) {
    ShowTotal(currentDice.GetTotal());
    if (resultView) resultView->StartResultView();
    AddLog();
  }
  state = STATE::DEFAULT;
}

bool DiceMain::IsEnd() const {
  if (isPauseResultEffect) return false;
  return std::all_of(currentDice.DiceList().begin(), currentDice.DiceList().end(),
                     [](const std::shared_ptr<DiceData>& data) {
                       const Die* die = data->GetDie();
                       return die && die->IsRoolEnd();
                     });
}

void DiceMain::PlaySeRolling() { PlaySE(DiceSE::DICE_ROLLING); }

void DiceMain::AddLog() {
  if (history) history->AddLog(currentDice);
}

void DiceMain::RefreshLog(int) {
  if (history) history->RefreshLog(currentDice);
}

void DiceMain::FlickRollDie(engine::GameObject* go, engine::Vector3 vec) {
  if (rootMainUI && !rootMainUI->activeInHierarchy()) return;
  if (!go) return;
  std::shared_ptr<DiceData> data = FindDiceData(go->GetComponent<Die>());
  if (!data) return;
  engine::Transform& dieTransform = go->transform();
  dieTransform.SetPosition(dieTransform.position() + engine::Vector3::up() * kFlickLift);
  data->Roll(rotPower, vec * flickForcePower);
  PlaySE(DiceSE::DICE_ROLL);
  state = STATE::WAIT_ROLL_END;
  RestartRollWait();
}

std::shared_ptr<DiceData> DiceMain::AddDiceSub(Die* die, const DiceResourceData& resourceData, bool isSave) {
  engine::GameObject& dieObject = die->gameObject();
  if (auto* body = dieObject.GetComponent<engine::Rigidbody>()) {
    body->drag = drag;
    body->angularDrag = dragAngler;
    body->mass = mass;
    body->maxAngularVelocity = kMaxAngularVelocity;
  }
  if (rootDice) OrinToolKit::AddChild(&rootDice->transform(), &dieObject);
  engine::FixedJoint* joint = nullptr;
  if (barrierTemplate) {
    // Placed like AddChildFromTemplate, but the barrier keeps the template's layer.
    engine::GameObject& barrier = scene().Instantiate(*barrierTemplate, nullptr);
    int templateLayer = barrier.layer;
    OrinToolKit::AddChild(&dieObject.transform(), &barrier);
    barrier.layer = templateLayer;
    joint = barrier.GetComponent<engine::FixedJoint>();
    if (joint) joint->connectedBody = dieObject.GetComponent<engine::Rigidbody>();
  }
  auto data = std::make_shared<DiceData>(die, joint, resourceData);
  if (resultMark) resultMark->AddMark(data, !isPauseResultEffect);
  currentDice.Add(data, isSave);
  data->Roll(rotPower, forcePower);
  return data;
}

std::shared_ptr<DiceData> DiceMain::AddDice(Die* die, const DiceResourceData& resourceData) {
  PlaySE(DiceSE::DICE_ROLL);
  return AddDiceSub(die, resourceData, true);
}

void DiceMain::StartCreateDiceSet(std::vector<DiceResourceData> list) { StartTask(CoCreateDiceSet(std::move(list))); }

engine::Task DiceMain::CoCreateDiceSet(std::vector<DiceResourceData> list) {
  isAddingDice = true;
  isEnableInput = false;
  PlaySE(DiceSE::DICE_ROLL);
  for (const DiceResourceData& entry : list) {
    try {
      if (!resourceManager) throw std::runtime_error("No dice resource manager in the scene");
      AddDiceSub(resourceManager->InstacitateDice(entry), entry, false);
    } catch (const std::exception& error) {
      Debug::LogError(error.what());
    }
    co_await engine::NextFrame();
  }
  SaveCurrentDice();
  if (favorite) favorite->UpdateSprite();
  state = STATE::WAIT_ROLL_END;
  isEnableInput = true;
  isAddingDice = false;
  StartTask(CoWaitRolling());
}

std::shared_ptr<DiceData> DiceMain::FindDiceData(const Die* die) const {
  if (!die) return nullptr;
  for (const auto& data : currentDice.DiceList()) {
    if (data->GetDie() == die) return data;
  }
  return nullptr;
}

bool DiceMain::RemoveDice(Die* die) {
  if (!die) return false;
  if (touch && touch->IsDraged()) return false;
  std::shared_ptr<DiceData> data = FindDiceData(die);
  if (!data) return false;
  scene().Destroy(&die->gameObject());
  std::erase(currentDice.MutableDiceList(), data);
  currentDice.RefleshResouce(true);
  return true;
}

void DiceMain::RemoveDiceAll() {
  for (const auto& data : currentDice.DiceList()) {
    if (Die* die = data->GetDie()) scene().Destroy(&die->gameObject());
  }
  currentDice.MutableDiceList().clear();
  currentDice.RefleshResouce(true);
}

void DiceMain::OnTapMenu() {
  if (menu) menu->Open();
}

void DiceMain::OnTapDustBox() {
  if (currentDice.DiceList().empty()) return;
  CloseMainUI(true);
  if (removeView) removeView->Open();
}

void DiceMain::OnTapLog() {
  if (logView) logView->Open();
}

void DiceMain::OnTapBookMark() {
  if (saveView) saveView->Open();
}

void DiceMain::CloseMainUI(bool isTitleActive) {
  isPauseResultEffect = true;
  isCloseMainUI = true;
  isEnableInput = false;
  if (rootMainUI) rootMainUI->SetActive(false);
  if (resultMark) resultMark->SetRootActive(false);
  if (title) {
    title->gameObject().SetActive(isTitleActive);
    title->SetFullString(true);
  }
}

void DiceMain::OpenMainUI() {
  isPauseResultEffect = false;
  isCloseMainUI = false;
  isEnableInput = true;
  if (rootMainUI) rootMainUI->SetActive(true);
  if (resultMark) resultMark->SetRootActive(true);
  if (title) {
    title->gameObject().SetActive(true);
    title->SetFullString(false);
  }
  InitNewIcon();
}

void DiceMain::InitNewIcon() {
  if (!newIconD100) return;
  OrinSave* save = OrinSave::GetInstance();
  bool seen = save && save->ReadBool(OrinSave::KEY_BOOL::END_NEW_D100, false);
  newIconD100->SetActive(!seen);
}

void DiceMain::OnApplicationQuit() {
  SaveCurrentDice();
  engine::Prefs::Save();
}
