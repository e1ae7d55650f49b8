#include "catalog/DiceRemove.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "catalog/DiceData.h"
#include "catalog/DiceRemoveButton.h"
#include "dice/DiceMain.h"
#include "dice/ui/OrinUiCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldToWidget.h"
#include "framework/files/OrinToolKit.h"

void DiceRemove::BindMessages(engine::MessageTable& table) {
  table.Bind("OnTapBack", &DiceRemove::OnTapBack);
  table.Bind("OnTapDiceClear", &DiceRemove::OnTapDiceClear);
  table.Bind("ClearDice", &DiceRemove::ClearDice);
}

void DiceRemove::Open() {
  OpenSub();
  if (buttonBack) buttonBack->SetActive(true);
}

void DiceRemove::OpenFromAddDiceMenu() {
  OpenSub();
  if (buttonBack) buttonBack->SetActive(false);
}

void DiceRemove::OpenSub() {
  ClearButtons();  // rebuilt from the table, whatever an earlier opening left
  gameObject().SetActive(true);
  if (!main) return;
  for (const auto& data : main->CurrentDice().DiceList()) AddDice(*data);
}

void DiceRemove::AddDice(const DiceData& die) {
  if (!rootBottuns || !buttonTemplate) return;
  engine::GameObject* object = OrinToolKit::AddChildFromTemplate(&rootBottuns->transform(), *buttonTemplate);
  auto* button = object->GetComponent<DiceRemoveButton>();
  if (!button) return;
  button->Init(camera3D.get(), camera2D.get(), main.get(), die.GetDie());
  button->UpdatePos();
  buttons_.emplace_back(button);
  RenameButtons();
  FollowDice();  // sized among the others from its first frame
}

void DiceRemove::Close() {
  ClearButtons();
  gameObject().SetActive(false);
  if (main) main->OpenMainUI();
}

void DiceRemove::OnTapBack() { Close(); }

void DiceRemove::OnTapDiceClear() { OrinUiCommon::AskFirst("REMOVE_CLEAR_QUESTION", gameObject(), "ClearDice"); }

void DiceRemove::ClearDice() {
  if (main) main->RemoveDiceAll();
  ClearButtons();
}

void DiceRemove::ClearButtons() {
  if (rootBottuns) OrinToolKit::DestroyChildren(&rootBottuns->transform());
  buttons_.clear();
  // Zero differs from the size of a filled table, so the next Update names again if dice are
  // present.
  namedForDice_ = 0;
}

std::size_t DiceRemove::buttonCount() const {
  std::size_t count = 0;
  for (const auto& button : buttons_) {
    if (button && !button->gameObject().IsDestroying()) ++count;
  }
  return count;
}

void DiceRemove::RenameButtons() {
  // A button can still be reachable after its destruction was requested, as when OnTapRemoveDice
  // calls in here, so those are dropped before naming.
  std::erase_if(buttons_, [](const engine::Ref<DiceRemoveButton>& button) {
    return !button || button->gameObject().IsDestroying();
  });
  if (!main) return;
  const auto& dice = main->CurrentDice().DiceList();
  std::unordered_map<const Die*, std::size_t> places;
  // Places count from 1: when the second of three dice goes, the former third becomes RemoveDie:2.
  // A button whose die is not on the table gets the plain name.
  for (std::size_t i = 0; i < dice.size(); ++i) places[dice[i]->GetDie()] = i + 1;
  for (const auto& button : buttons_) {
    auto place = places.find(button->die.get());
    button->gameObject().name = place == places.end() ? "RemoveDie" : "RemoveDie:" + std::to_string(place->second);
  }
  namedForDice_ = dice.size();
}

// Dice come and go while the overlay is open (added from the picker, removed by a button):
// the names follow the table's order once its size changes.
void DiceRemove::Update() {
  if (main && main->CurrentDice().DiceList().size() != namedForDice_) RenameButtons();
  FollowDice();
}

// Every button follows its die through the cameras taken once for all of them.
void DiceRemove::FollowDice() {
  if (!camera3D || !camera2D || !rootBottuns) return;
  engine::WorldToWidget view(*camera3D, *camera2D, &rootBottuns->transform());
  engine::Rect screen = ScreenInButtons();
  for (const auto& button : buttons_) {
    if (!button) continue;
    button->Follow(view);
    // Inside the screen by half its width, so the whole cross can be touched.
    float half = button->WantedSize() * 0.5f;
    engine::Vector3& at = button->transform().localPosition;
    at.x = std::clamp(at.x, screen.xMin() + half, std::max(screen.xMin() + half, screen.xMax() - half));
    at.y = std::clamp(at.y, screen.yMin() + half, std::max(screen.yMin() + half, screen.yMax() - half));
  }
  SizeApart();
}

// The UI camera's view in the buttons' parent's units.
engine::Rect DiceRemove::ScreenInButtons() const {
  engine::Rect pixels = camera2D->pixelRect();
  const engine::Transform& parent = rootBottuns->transform();
  engine::Vector3 low = parent.InverseTransformPoint(camera2D->ScreenToWorldPoint({pixels.xMin(), pixels.yMin(), 0.0f}));
  engine::Vector3 high = parent.InverseTransformPoint(camera2D->ScreenToWorldPoint({pixels.xMax(), pixels.yMax(), 0.0f}));
  return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                      std::abs(high.y - low.y));
}

// Square buttons of widths a and b whose centres lie d apart along the larger axis do not
// overlap when (a + b) / 2 <= d: capping each at its nearest neighbour's distance keeps
// every pair apart. A plain loop over positions: 300 buttons are 90 000 steps a frame.
void DiceRemove::SizeApart() {
  struct Placed {
    float x, y, size;
  };
  std::vector<Placed> placed;
  placed.reserve(buttons_.size());
  for (const auto& button : buttons_) {
    const engine::Vector3& at = button ? button->transform().localPosition : engine::Vector3::zero();
    placed.push_back({at.x, at.y, button ? button->WantedSize() : 0.0f});
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = 0; j < placed.size(); ++j) {
      if (i == j) continue;
      float apart = std::max(std::abs(placed[i].x - placed[j].x), std::abs(placed[i].y - placed[j].y));
      placed[i].size = std::min(placed[i].size, apart);
    }
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (buttons_[i]) buttons_[i]->SetSize(placed[i].size);
  }
}
