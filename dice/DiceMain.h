#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceData.h"
#include "catalog/DiceResourceDataSet.h"
#include "dice/DiceSoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "history/DiceLogData.h"

class Die;
class DiceCameraTexture;
class DiceMenu;
class DiceResourceManager;
class DiceResultMark;
class DiceTitle;
class DiceTouch;
class ResultView;
class IDiceFavorite;
class IDiceLabel;
class IDiceScreen;
class IDiceTableView;
namespace Orin {
class WrapperAppTrackingTransparency;
}
class OrinSave;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The dice table controller: owns the dice on the table, runs the roll cycle (hold, throw,
// wait for rest, show the total), builds dice sets, adds and removes dice, and hides the
// main UI while other screens cover the table. It keeps the roll history of this run and
// the bookmarked dice sets.
class DiceMain : public engine::Component {
 public:
  ENGINE_MESSAGES(DiceMain)

  enum class STATE { DEFAULT = 0, ROLLING = 1, WAIT_ROLL_END = 2 };

  static constexpr int LOG_MAX = 100;
  static constexpr float kMaxAngularVelocity = 30.0f;

  // Tuning values.
  float forcePower = 50.0f;
  float rotPower = 50.0f;
  float drag = 0.05f;
  float dragAngler = 0.1f;
  float mass = 10.0f;
  float flickForcePower = 500.0f;
  float deltaTimeRollSencor = 0.8f;
  float deltaTimeRollButton = 0.1f;

  // References set by the scene; every one but resourceManager and rootDice may be absent.
  engine::Ref<ResultView> resultView;
  engine::Ref<DiceMenu> menu;
  engine::Ref<DiceTouch> touch;
  IDiceScreen* removeView = nullptr;
  IDiceScreen* logView = nullptr;
  IDiceScreen* saveView = nullptr;
  engine::Ref<DiceResultMark> resultMark;
  engine::Ref<engine::GameObject> rootDice;
  const engine::Template* barrierTemplate = nullptr;
  IDiceLabel* logLabel = nullptr;
  engine::Ref<DiceCameraTexture> motionSencor;
  engine::Ref<DiceResourceManager> resourceManager;
  engine::Ref<engine::GameObject> rootMainUI;
  IDiceFavorite* favorite = nullptr;
  engine::Ref<DiceTitle> title;
  IDiceTableView* tableView = nullptr;
  engine::Ref<engine::GameObject> tutorialCameraIcon;
  engine::Ref<engine::GameObject> tutorialRollButtonIcon;
  // Shown for the whole roll-button phase: brings the roll button in front of the filter.
  engine::Ref<engine::GameObject> tutorialRollButtonLift;
  // The camera phase's way on, shown until its closing page comes.
  engine::Ref<engine::GameObject> tutorialSkip;
  engine::Ref<engine::GameObject> newIconD100;
  engine::Ref<Orin::WrapperAppTrackingTransparency> appTrackingTransparency;

  // Run-time state.
  float lastTimeRoll = 0.0f;
  bool isCloseMainUI = false;
  bool isEnableInput = false;
  bool isPauseResultEffect = false;
  int currentTotal = 0;
  STATE state = STATE::DEFAULT;
  bool isAddingDice = false;
  bool isTutorial = false;
  bool isCameraTutorial = false;
  bool isRollButtonTutorial = false;
  bool bootOnce = false;
  bool isReview = false;

  const std::vector<DiceResourceDataSet>& BookMarkSets() const { return bookMarkSets; }
  const DiceDataSet& CurrentDice() const { return currentDice; }
  DiceDataSet& CurrentDice() { return currentDice; }

  // Main screen controls.
  void OnPushRollBtn();
  void OnReleaseRollBtn();
  void OnTapMenu();
  void OnTapDustBox();
  void OnTapLog();
  void OnTapBookMark();

  void FlickRollDie(engine::GameObject* go, engine::Vector3 vec);
  std::shared_ptr<DiceData> AddDice(Die* die, const DiceResourceData& resourceData);
  bool RemoveDice(Die* die);
  void RemoveDiceAll();
  void StartCreateDiceSet(std::vector<DiceResourceData> list);
  engine::Task CoCreateDiceSet(std::vector<DiceResourceData> list);
  // Puts `list` on the table in place of its dice; opening a bookmark and the script's `set`
  // both come through here. Whatever runs (a roll wait, a build) stops, the dice go, the new
  // ones are built one per frame. The stored set goes from the old dice straight to the new
  // ones: it is written once the new set is built, or at quit while it is being built, never
  // as an empty table.
  void ReplaceDiceSet(std::vector<DiceResourceData> list);
  void CloseMainUI(bool isTitleActive);
  void OpenMainUI();
  std::shared_ptr<DiceData> FindDiceData(const Die* die) const;
  bool IsEnd() const;
  // Every die on the table rests with a face read (true for an empty table).
  bool IsDiceAtRest() const;
  bool CheckRollTime(float deltaTimeRoll) const;
  void InitNewIcon();
  void PlaySeRolling();

  // The first-run tutorial: intro pages, the roll button with its pointer, the camera
  // page and the hand-motion phase with its pointer and skip control, the closing pages.
  // Each phase's 3 s wait starts once the roll it teaches has ended, so its result is read
  // before the next page covers it; the camera phase takes one hand roll, later passes
  // wait for the closing page.
  enum class TUTORIAL_PHASE { NONE, INTRO, ROLL_BUTTON, CAMERA, CLOSING };
  static constexpr float kTutorialWait = 3.0f;
  TUTORIAL_PHASE tutorialPhase() const { return tutorialPhase_; }
  void StartTutorial();
  void OnBeginRollButtonTutorial();
  void OnPushedRollButtonTutorial();
  engine::Task CoWaitRollButtonTutorial();
  void OnBeginCameraTutorial();
  engine::Task CoBeginCameraTutorial();
  engine::Task CoWaitCameraTutorial();
  void OnTapSkipTutorilal();
  void OnFinishTutorialEnd();
  // What a run that played the tutorial to its end (or skipped its camera step) stores.
  static void StoreTutorialPlayed(OrinSave& save);
  // Set before the scene starts: this run shows the plain table and leaves a tutorial not
  // yet played for the next run (a demonstration roll).
  bool isTutorialDeferred = false;
  // The review request on every fifth counted run, else the tracking request; once a run.
  void StartReview();
  void OnReviewOK();
  void OnReviewCancel();
  void OnReviewIgnore();

  // The roll history, oldest entry first, at most LOG_MAX entries; never stored.
  void AddLog();
  // Rebuilds the newest entry from the table when its roll's dice were moved after the result.
  void RefreshLog(int total);
  const std::vector<DiceLogData>& GetLogList() const { return logTbl; }
  void ClearLogList() { logTbl.clear(); }

  // The bookmarks, most recent first, stored as "BOOK_MARKS" = identifiers joined by ","
  // and each set's record under its identifier.
  void LoadBookMarkDiceListIDs();
  void AddBookMark();
  void AddBookMark(const DiceResourceDataSet& resurceSet);
  void OpenBookMark(DiceResourceDataSet resurceSet);
  void RemoveBookmark(const std::string& id);
  void ResaveBookmarks();
  bool IsCurrentBookMark() const;
  // Builds, bookmarks and opens the sixteen-dice showcase set.
  void LoadScreenShotBookMark();

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationQuit() override;

 private:
  engine::Task CoWaitRolling();
  std::shared_ptr<DiceData> AddDiceSub(Die* die, const DiceResourceData& resourceData, bool isSave);
  void RestartRollWait();
  bool GestureGate() const;
  void RunSensorTriggers();
  void RefreshTotal();
  void ShowTotal(int total);
  float RealTime() const;
  void SaveCurrentDice() const;
  void DestroyTableDice();

  void AddDefaultBookmarks(OrinSave& save);

  void EndTutorial();
  void RequestTracking();

  std::vector<DiceResourceDataSet> bookMarkSets;
  DiceDataSet currentDice;
  TUTORIAL_PHASE tutorialPhase_ = TUTORIAL_PHASE::NONE;
  bool isCameraTutorialRolled_ = false;
  std::vector<DiceLogData> logTbl;
  // This frame's step reached the total refresh; it runs once the dice have had their update.
  bool isTotalRefreshDue = false;
  // The stored set was read at start; until then the table holds nothing worth storing.
  bool isTableRestored = false;
  // The set CoCreateDiceSet is building, stored at quit in place of the partial table.
  std::vector<DiceResourceData> buildingList;
};
