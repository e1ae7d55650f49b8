#include "dice/DiceMain.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "camera/DiceCameraTexture.h"
#include "catalog/DiceResourceManager.h"
#include "dice/DiceTitle.h"
#include "dice/DiceResultMark.h"
#include "dice/DiceTouch.h"
#include "dice/Die.h"
#include "dice/IDiceFavorite.h"
#include "dice/IDiceLabel.h"
#include "dice/IDiceScreen.h"
#include "dice/ResultView.h"
#include "dice/IDiceTableView.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/device/Input.h"
#include "engine/gesture/TouchGestures.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "framework/files/OrinToolKit.h"
#include "menu/DiceMenu.h"
#include "persistence/OrinSave.h"
#include "shell/Debug.h"

namespace {

constexpr float kRollingSoundDelay = 0.01f;
constexpr float kRollingSoundRate = 0.2f;
constexpr float kRollEndGrace = 0.1f;
constexpr float kResultDelay = 0.2f;
constexpr float kFlickLift = 3.0f;
constexpr char kBookmarkSeparator = ',';
// The error line of a bookmark that is not listed begins with an ideographic space.
constexpr const char* kNotFound = "\u3000Not Found ";

using Data = DiceResourceData;
using TYPE = Data::TYPE;
using MAT_TYPE = Data::MAT_TYPE;
using COLOR = Data::COLOR;
using FONT_TYPE = Data::FONT_TYPE;

// Every kind in both finishes, a pair of pip dice and a percentile pair.
const std::vector<Data>& ShowcaseSet() {
  static const std::vector<Data> set = {
      {TYPE::d4, MAT_TYPE::normal, COLOR::black, FONT_TYPE::number},
      {TYPE::d4, MAT_TYPE::dia, COLOR::white, FONT_TYPE::number},
      {TYPE::d6, MAT_TYPE::normal, COLOR::blue, FONT_TYPE::number},
      {TYPE::d6, MAT_TYPE::dia, COLOR::red, FONT_TYPE::number},
      {TYPE::d8, MAT_TYPE::normal, COLOR::green, FONT_TYPE::number},
      {TYPE::d8, MAT_TYPE::dia, COLOR::yellow, FONT_TYPE::number},
      {TYPE::d10, MAT_TYPE::normal, COLOR::yellow, FONT_TYPE::number},
      {TYPE::d10, MAT_TYPE::dia, COLOR::green, FONT_TYPE::number},
      {TYPE::d12, MAT_TYPE::normal, COLOR::red, FONT_TYPE::number},
      {TYPE::d12, MAT_TYPE::dia, COLOR::blue, FONT_TYPE::number},
      {TYPE::d20, MAT_TYPE::normal, COLOR::white, FONT_TYPE::number},
      {TYPE::d20, MAT_TYPE::dia, COLOR::black, FONT_TYPE::number},
      {TYPE::d6, MAT_TYPE::normal, COLOR::white, FONT_TYPE::dots},
      {TYPE::d6, MAT_TYPE::normal, COLOR::white, FONT_TYPE::dots},
      {TYPE::d10, MAT_TYPE::normal, COLOR::red, FONT_TYPE::x10},
      {TYPE::d10, MAT_TYPE::dia, COLOR::blue, FONT_TYPE::x10},
  };
  return set;
}

// Empty pieces are kept: "a,,b" gives three ids with an empty one in the middle, and an empty text
// gives one empty id, so the caller tests for an empty text first.
std::vector<std::string> SplitIds(const std::string& text) {
  std::vector<std::string> ids;
  std::size_t at = 0;
  while (true) {
    std::size_t comma = text.find(kBookmarkSeparator, at);
    ids.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) return ids;
    at = comma + 1;
  }
}

// The counterpart of SplitIds: an id must not contain the separator, or it would come back as two.
std::string JoinIds(const std::vector<DiceResourceDataSet>& sets) {
  std::string text;
  for (const DiceResourceDataSet& set : sets) {
    if (!text.empty()) text.push_back(kBookmarkSeparator);
    text += set.ID();
  }
  return text;
}

std::string BookMarksKey() { return std::string(OrinSave::KeyName(OrinSave::KEY_STRING::BOOK_MARKS)); }

}  // namespace

void DiceMain::BindMessages(engine::MessageTable& table) {
  table.Bind("OnPushRollBtn", &DiceMain::OnPushRollBtn);
  table.Bind("OnReleaseRollBtn", &DiceMain::OnReleaseRollBtn);
  table.Bind("OnTapMenu", &DiceMain::OnTapMenu);
  table.Bind("OnTapDustBox", &DiceMain::OnTapDustBox);
  table.Bind("OnTapLog", &DiceMain::OnTapLog);
  table.Bind("OnTapBookMark", &DiceMain::OnTapBookMark);
  // Bound although no control needs it here: CoWaitRolling starts and cancels the repeating sound
  // by this name.
  table.Bind("PlaySeRolling", &DiceMain::PlaySeRolling);
  table.Bind("OnBeginRollButtonTutorial", &DiceMain::OnBeginRollButtonTutorial);
  table.Bind("OnPushedRollButtonTutorial", &DiceMain::OnPushedRollButtonTutorial);
  table.Bind("OnBeginCameraTutorial", &DiceMain::OnBeginCameraTutorial);
  table.Bind("OnTapSkipTutorilal", &DiceMain::OnTapSkipTutorilal);
  table.Bind("OnFinishTutorialEnd", &DiceMain::OnFinishTutorialEnd);
  table.Bind("OnReviewOK", &DiceMain::OnReviewOK);
  table.Bind("OnReviewCancel", &DiceMain::OnReviewCancel);
  table.Bind("OnReviewIgnore", &DiceMain::OnReviewIgnore);
}

float DiceMain::RealTime() const { return scene().time().realTimeSinceStart(); }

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
  // A store without a version reads as version 1.
  int savedVersion = save->ReadInt(OrinSave::KEY_INT::DICE_VERSION, 1);
  OrinSave::SetLastVesrion(savedVersion);
  Debug::Log("Current Save Version = " + std::to_string(OrinSave::CURRENT_VERSION) + "  Saved Version " +
             std::to_string(savedVersion) + " ");
  std::vector<DiceResourceData> list = currentDice.Load();
  // From here on OnApplicationQuit may store the table.
  isTableRestored = true;
  LoadBookMarkDiceListIDs();
  if (menu) menu->GameStart();
  // Written only after the stored dice and bookmarks were read under the old version number, so a
  // start-up that breaks off earlier finds the old number again next time.
  save->WriteInt(OrinSave::KEY_INT::DICE_VERSION, OrinSave::CURRENT_VERSION);
  StartTutorial();
  StartTask(CoCreateDiceSet(std::move(list)));
}

// In the tutorial the gesture setting is not asked: only the camera step lets the sensors roll the
// dice.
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
  isTotalRefreshDue = true;
}

// After every die's own update, so a die that came to rest this frame counts at once.
void DiceMain::LateUpdate() {
  if (isTotalRefreshDue) RefreshTotal();
  isTotalRefreshDue = false;
}

void DiceMain::RunSensorTriggers() {
  if (motionSencor && motionSencor->CheckReady()) {
    float changed = motionSencor->GetLastDiffPer();
    bool trigger = menu && menu->IsMotionSensor(changed);
    if (trigger && !isCameraTutorialRolled_ && CheckRollTime(deltaTimeRollSencor)) {
      OnPushRollBtn();
      OnReleaseRollBtn();
      if (isCameraTutorial) StartTask(CoWaitCameraTutorial());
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
  isTotalRefreshDue = true;
}

void DiceMain::RefreshTotal() {
  if (!resultView || !resultView->IsShown()) return;
  int total = currentDice.GetTotal();
  // A die carried by the finger or still rolling leaves the last total standing.
  if (total == currentTotal || !currentDice.CheckFixed() || !IsDiceAtRest()) return;
  ShowTotal(total);
  RefreshLog(total);
}

// Remembered for the per-frame refresh too: were a roll's total left out, a die knocked back
// to the refresh's last total would leave the roll's total on the label.
void DiceMain::ShowTotal(int total) {
  if (logLabel) logLabel->SetText(std::to_string(total));
  currentTotal = total;
}

bool DiceMain::CheckRollTime(float deltaTimeRoll) const { return RealTime() - lastTimeRoll > deltaTimeRoll; }

void DiceMain::OnPushRollBtn() {
  bool idle = state == STATE::DEFAULT || state == STATE::WAIT_ROLL_END;
  // A roll stops every task, a set being built among them: the build would stop halfway.
  if (isAddingDice) return;
  if (!idle || currentDice.DiceList().empty() || !CheckRollTime(deltaTimeRollButton)) return;
  lastTimeRoll = RealTime();
  // Between rolls, with every die still, the view may refit the table to the dice.
  if (tableView && IsEnd()) tableView->FitToDice(static_cast<int>(currentDice.DiceList().size()));
  if (resultView) resultView->EndView();
  state = STATE::ROLLING;
  RestartRollWait();
  if (isRollButtonTutorial) OnPushedRollButtonTutorial();
}

void DiceMain::OnReleaseRollBtn() {
  if (state != STATE::ROLLING) return;
  // Set again after the press, so that the pause before the next roll counts from the throw
  // however long the button was held.
  lastTimeRoll = RealTime();
  for (const auto& data : currentDice.DiceList()) data->Roll(rotPower, forcePower);
  DiceSoundManager::PlaySE(DiceSoundManager::SE::DICE_ROLL, 1.0f);
  state = STATE::WAIT_ROLL_END;
}

// Stopping the earlier wait leaves a single one, so dice thrown again before they settle give one
// result and one log entry. Every other task of this component stops too, so callers must first
// make sure that no set is being built.
void DiceMain::RestartRollWait() {
  StopAllTasks();
  StartTask(CoWaitRolling());
}

// Takes one roll to its result. After a press it spins the dice each frame until the release
// changes the state; after a flick or a finished build the state is WAIT_ROLL_END already, and the
// spinning loop is passed over.
engine::Task DiceMain::CoWaitRolling() {
  if (resultView) resultView->EndView();
  if (state == STATE::ROLLING) InvokeEvery("PlaySeRolling", kRollingSoundDelay, kRollingSoundRate);
  while (state == STATE::ROLLING) {
    for (const auto& data : currentDice.DiceList()) data->UpdateRolling(rotPower);
    co_await engine::NextFrame();
  }
  CancelInvoke("PlaySeRolling");
  if (isRollButtonTutorial) StartTask(CoWaitRollButtonTutorial());
  // With this pause and the result delay below, a result comes 0.3 s after the release at the
  // earliest.
  co_await engine::WaitForSeconds(kRollEndGrace);
  // Rest is tested again after the result delay: a die knocked or tipping in the meantime
  // sends the wait back, so a result never shows a die that reads no face.
  do {
    while (!IsEnd()) co_await engine::NextFrame();
    co_await engine::WaitForSeconds(kResultDelay);
  } while (!IsEnd());
  // Only the showing and logging are left out in this case; the state still returns to DEFAULT, so
  // the table can be rolled again.
  bool reviewCoversResult = isReview && isTutorial && !isCameraTutorial && !isRollButtonTutorial;
  if (!reviewCoversResult) {
    ShowTotal(currentDice.GetTotal());
    if (resultView) resultView->StartResultView();
    AddLog();
  }
  state = STATE::DEFAULT;
}

bool DiceMain::IsEnd() const { return !isPauseResultEffect && IsDiceAtRest(); }

bool DiceMain::IsDiceAtRest() const {
  return std::all_of(currentDice.DiceList().begin(), currentDice.DiceList().end(),
                     [](const std::shared_ptr<DiceData>& data) {
                       const Die* die = data->GetDie();
                       return die && die->IsRoolEnd();
                     });
}

void DiceMain::PlaySeRolling() { DiceSoundManager::PlaySE(DiceSoundManager::SE::DICE_ROLLING, 1.0f); }

void DiceMain::AddLog() {
  // The newest entry is last, where RefreshLog rewrites it, and the oldest is first, where it is
  // dropped once there are more than LOG_MAX.
  logTbl.emplace_back(currentDice);
  if (logTbl.size() > static_cast<std::size_t>(LOG_MAX)) logTbl.erase(logTbl.begin());
}

// The total is read again from the table with the rest of the entry. Only a knock of the
// roll's own dice rewrites it: dice added, taken off or cleared since never made that roll.
void DiceMain::RefreshLog(int) {
  if (!logTbl.empty() && logTbl.back().IsRollOf(currentDice)) logTbl.back() = DiceLogData(currentDice);
}

void DiceMain::LoadBookMarkDiceListIDs() {
  OrinSave* save = OrinSave::GetInstance();
  if (!save) return;
  // The list comes from storage: a text that does not decrypt is reported and read as no
  // bookmarks rather than stopping the start-up.
  std::string stored;
  try {
    stored = save->ReadString(OrinSave::KEY_STRING::BOOK_MARKS, "");
  } catch (const std::exception& error) {
    Debug::LogError("LoadError " + BookMarksKey() + " : " + error.what());
  }
  // Splitting an empty text would add a bookmark with an empty id.
  if (!stored.empty()) {
    for (std::string& id : SplitIds(stored)) bookMarkSets.emplace_back(std::move(id));
  }
  if (!save->ReadBool(OrinSave::KEY_BOOL::END_DEFAUT_BOOKMARK, false)) AddDefaultBookmarks(*save);
}

// Each goes to the front: the percentile pair ends first, the pip pair second.
void DiceMain::AddDefaultBookmarks(OrinSave& save) {
  const Data pips{TYPE::d6, MAT_TYPE::normal, COLOR::white, FONT_TYPE::dots};
  AddBookMark(DiceResourceDataSet(std::vector<Data>{pips, pips}));
  AddBookMark(DiceResourceDataSet(std::vector<Data>{{TYPE::d10, MAT_TYPE::dia, COLOR::red, FONT_TYPE::x10},
                                                    {TYPE::d10, MAT_TYPE::dia, COLOR::blue, FONT_TYPE::number}}));
  // Remembered for good, so default bookmarks that were removed do not come back at the next
  // start.
  save.WriteBool(OrinSave::KEY_BOOL::END_DEFAUT_BOOKMARK, true);
}

void DiceMain::AddBookMark() { AddBookMark(currentDice.Resource()); }

// Puts a new set at the front of the list. A set already listed stays where it is, unlike in
// OpenBookMark, which moves it to the front.
void DiceMain::AddBookMark(const DiceResourceDataSet& resurceSet) {
  bool listed = std::any_of(bookMarkSets.begin(), bookMarkSets.end(),
                            [&](const DiceResourceDataSet& set) { return set.ID() == resurceSet.ID(); });
  if (listed) return;
  // The bookmark list stores ids only, so the dice go under the set's own id, and they go first:
  // the stored list then does not name a set that has not been written.
  DiceResourceDataSet::Write(resurceSet.ID(), resurceSet.DataList());
  bookMarkSets.insert(bookMarkSets.begin(), resurceSet);
  ResaveBookmarks();
}

// The set is taken by value because the caller may pass an element of bookMarkSets, which the
// erase below would destroy before it is put back at the front.
void DiceMain::OpenBookMark(DiceResourceDataSet resurceSet) {
  std::erase_if(bookMarkSets, [&](const DiceResourceDataSet& set) { return set.ID() == resurceSet.ID(); });
  bookMarkSets.insert(bookMarkSets.begin(), resurceSet);
  ResaveBookmarks();
  ReplaceDiceSet(resurceSet.DataList());
}

void DiceMain::RemoveBookmark(const std::string& id) {
  auto found = std::find_if(bookMarkSets.begin(), bookMarkSets.end(),
                            [&](const DiceResourceDataSet& set) { return set.ID() == id; });
  if (found == bookMarkSets.end()) {
    Debug::LogError(kNotFound + id);
    return;
  }
  // Only the id leaves the list; the dice written under it are not touched here.
  bookMarkSets.erase(found);
  ResaveBookmarks();
}

// An empty text cannot be stored, so an empty list removes the key.
void DiceMain::ResaveBookmarks() {
  OrinSave* save = OrinSave::GetInstance();
  if (!save) return;
  if (bookMarkSets.empty()) {
    save->DeleteKey(BookMarksKey());
    return;
  }
  save->WriteString(OrinSave::KEY_STRING::BOOK_MARKS, JoinIds(bookMarkSets));
}

bool DiceMain::IsCurrentBookMark() const {
  const std::string& id = currentDice.Resource().ID();
  return std::any_of(bookMarkSets.begin(), bookMarkSets.end(),
                     [&](const DiceResourceDataSet& set) { return set.ID() == id; });
}

void DiceMain::LoadScreenShotBookMark() {
  DiceResourceDataSet showcase(ShowcaseSet());
  // Needed before opening, because OpenBookMark lists a set but does not write its dice under the
  // set's id.
  AddBookMark(showcase);
  OpenBookMark(showcase);
}

// Throws one die and leaves the others lying, yet the result that follows is the total of the
// whole table and gets a log entry of its own. Objects that are not dice of the current set are
// ignored.
void DiceMain::FlickRollDie(engine::GameObject* go, engine::Vector3 vec) {
  if (rootMainUI && !rootMainUI->activeInHierarchy()) return;
  // Restarting the wait would stop a build halfway, as it would for the roll button.
  if (!go || isAddingDice) return;
  std::shared_ptr<DiceData> data = FindDiceData(go->GetComponent<Die>());
  if (!data) return;
  engine::Transform& dieTransform = go->transform();
  dieTransform.SetPosition(dieTransform.position() + engine::Vector3::up() * kFlickLift);
  data->Roll(rotPower, vec * flickForcePower);
  DiceSoundManager::PlaySE(DiceSoundManager::SE::DICE_ROLL, 1.0f);
  // Set before the restart, so that the new wait skips the spinning phase and goes straight to
  // waiting for rest. This also ends a spin that was under way.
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
  // A die comes to the table in any pose, as from a hand. Placed as its template stands,
  // every new die started its throw from the same pose and fell unevenly: over 3,000 sets
  // of one d6 built afresh, faces 2 and 5 came up 139 and 313 times, the others 624 to 650.
  dieObject.transform().localRotation = scene().random().rotation();
  engine::GameObject* joint = nullptr;
  if (barrierTemplate) {
    // Placed like AddChildFromTemplate, but the barrier keeps the template's layer.
    joint = &scene().Instantiate(*barrierTemplate, nullptr);
    int templateLayer = joint->layer;
    OrinToolKit::AddChild(&dieObject.transform(), joint);
    joint->layer = templateLayer;
  }
  auto data = std::make_shared<DiceData>(die, joint, resourceData);
  if (resultMark) resultMark->AddMark(data, !isPauseResultEffect);
  currentDice.Add(data, isSave);
  data->Roll(rotPower, forcePower);
  return data;
}

// Stores the table with the new die at once. It starts no roll wait: the die counts in a wait
// already running, or RefreshTotal takes it into a result that is still shown.
std::shared_ptr<DiceData> DiceMain::AddDice(Die* die, const DiceResourceData& resourceData) {
  DiceSoundManager::PlaySE(DiceSoundManager::SE::DICE_ROLL, 1.0f);
  return AddDiceSub(die, resourceData, true);
}

void DiceMain::StartCreateDiceSet(std::vector<DiceResourceData> list) { StartTask(CoCreateDiceSet(std::move(list))); }

// Builds a set one die per frame and then waits for its result like a roll. The list is taken by
// value because the task outlives the call that started it, and a reference could dangle after the
// first co_await.
engine::Task DiceMain::CoCreateDiceSet(std::vector<DiceResourceData> list) {
  // OnApplicationQuit stores this list if the run ends before the build does.
  buildingList = list;
  isAddingDice = true;
  isEnableInput = false;
  DiceSoundManager::PlaySE(DiceSoundManager::SE::DICE_ROLL, 1.0f);
  // Sized for the final count before the first die drops: 3 dice on the table and 5 to come make
  // 8.
  if (tableView) tableView->FitToDice(static_cast<int>(currentDice.DiceList().size() + list.size()));
  for (const DiceResourceData& entry : list) {
    // An entry that fails is logged and passed over, so the rest of the set still reaches the
    // table.
    try {
      if (!resourceManager) throw std::runtime_error("No dice resource manager in the scene");
      AddDiceSub(resourceManager->InstacitateDice(entry), entry, false);
    } catch (const std::exception& error) {
      Debug::LogError(error.what());
    }
    co_await engine::NextFrame();
  }
  // The dice were added without saving, so the table is stored once, here, and not in a half-built
  // state.
  SaveCurrentDice();
  if (favorite) favorite->UpdateSprite();
  state = STATE::WAIT_ROLL_END;
  isEnableInput = true;
  // Cleared before the wait starts, so the new dice can be rolled again or flicked while they are
  // still settling.
  isAddingDice = false;
  buildingList.clear();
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
  // A die is not taken away while a drag is going on; the caller learns from false that nothing
  // was removed.
  if (touch && touch->IsDraged()) return false;
  std::shared_ptr<DiceData> data = FindDiceData(die);
  if (!data) return false;
  scene().Destroy(&die->gameObject());
  std::erase(currentDice.MutableDiceList(), data);
  // The entry has to be out of the list by now, since this brings the resource list in line with
  // the dice and stores it.
  currentDice.RefleshResouce(true);
  return true;
}

// Leaves the resource list as it was, so each caller follows with RefleshResouce and decides there
// whether the empty table is stored.
void DiceMain::DestroyTableDice() {
  for (const auto& data : currentDice.DiceList()) {
    if (Die* die = data->GetDie()) scene().Destroy(&die->gameObject());
  }
  currentDice.MutableDiceList().clear();
}

void DiceMain::RemoveDiceAll() {
  DestroyTableDice();
  currentDice.RefleshResouce(true);
}

// A build or roll wait still running is stopped first: two builds at once would mix their
// dice, and a second roll wait would log the new set's first result twice. The old dice
// go without storing the empty table; the new set is stored when it is built.
void DiceMain::ReplaceDiceSet(std::vector<DiceResourceData> list) {
  StopAllTasks();
  // The repeating sound is not a task, and the wait that would have cancelled it has just been
  // stopped.
  CancelInvoke("PlaySeRolling");
  DestroyTableDice();
  currentDice.RefleshResouce(false);
  StartCreateDiceSet(std::move(list));
}

void DiceMain::OnTapMenu() {
  if (menu) menu->Open();
}

// Without a removal view to open, hiding the main UI would leave no way back to it.
void DiceMain::OnTapDustBox() {
  if (currentDice.DiceList().empty() || !removeView) return;
  CloseMainUI(true);
  removeView->Open();
}

void DiceMain::OnTapLog() {
  if (logView) logView->Open();
}

void DiceMain::OnTapBookMark() {
  if (saveView) saveView->Open();
}

// Sets the table aside for another screen. The pause keeps IsEnd false, so a roll under way goes
// on waiting, and the other two flags hold back sensor rolls. The screen that called this has to
// call OpenMainUI when it closes, or the table stays without its controls and results.
void DiceMain::CloseMainUI(bool isTitleActive) {
  isPauseResultEffect = true;
  isCloseMainUI = true;
  isEnableInput = false;
  if (rootMainUI) rootMainUI->SetActive(false);
  if (resultMark) resultMark->gameObject().SetActive(false);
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
  if (resultMark) resultMark->gameObject().SetActive(true);
  if (title) {
    title->gameObject().SetActive(true);
    title->SetFullString(false);
  }
  // The flag may have been set in the picker, so the mark is worked out anew on each return.
  InitNewIcon();
}

void DiceMain::InitNewIcon() {
  if (newIconD100) {
    OrinSave* save = OrinSave::GetInstance();
    bool seen = save && save->ReadBool(OrinSave::KEY_BOOL::END_NEW_D100, false);
    // Without a settings store the mark stays on, as the badge in SelectItem::Init does.
    newIconD100->SetActive(!seen);
  }
  StartReview();
}

// A run that ends while a set is being built (at start-up or in a replacement) stores the
// set being built, and one that ends before the table was restored stores nothing: the
// stored set is never replaced by a partial table.
void DiceMain::OnApplicationQuit() {
  if (isAddingDice) {
    DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, buildingList);
  } else if (isTableRestored) {
    SaveCurrentDice();
  }
  // Runs in each of the cases above, also when no table was written.
  engine::Prefs::Save();
}
