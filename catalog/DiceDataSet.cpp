/*
 * Keeps the dice and their catalog-entry mirror in step: Add, Remove and Clear edit the list, then
 * rebuild the mirror from it. Remove and Clear also store the result, Add only when told to. Load
 * fills the mirror alone and returns the entries, leaving the dice list as it was.
 */
#include "catalog/DiceDataSet.h"

#include <algorithm>

#include "dice/Die.h"

std::vector<DiceResourceData> DiceDataSet::Load() {
  std::vector<DiceResourceData> list = DiceResourceDataSet::Load(ID_CURRENT_DICE_LIST);
  if (list.empty()) {
    DiceResourceData sixWithPips(DiceResourceData::TYPE::d6, DiceResourceData::MAT_TYPE::normal,
                                 DiceResourceData::COLOR::white, DiceResourceData::FONT_TYPE::dots);
    list = {sixWithPips, sixWithPips};
  }
  resource = std::make_shared<DiceResourceDataSet>(list);
  return list;
}

void DiceDataSet::Save() const { DiceResourceDataSet::Write(ID_CURRENT_DICE_LIST, resource->DataList()); }

void DiceDataSet::Add(std::shared_ptr<DiceData> data, bool isSave) {
  diceList.push_back(std::move(data));
  RefleshResouce(isSave);
}

void DiceDataSet::Remove(const DiceData* data) {
  std::erase_if(diceList, [data](const std::shared_ptr<DiceData>& entry) { return entry.get() == data; });
  RefleshResouce(true);
}

void DiceDataSet::Clear() {
  diceList.clear();
  RefleshResouce(true);
}

// Must follow edits made through MutableDiceList, or the mirror keeps the old dice. The mirror is
// replaced, so a reference from Resource() must not be kept across this call.
void DiceDataSet::RefleshResouce(bool isSave) {
  std::vector<DiceResourceData> entries;
  entries.reserve(diceList.size());
  for (const auto& data : diceList) entries.push_back(data->ResourceData());
  resource = std::make_shared<DiceResourceDataSet>(std::move(entries));
  if (isSave) Save();
}

int DiceDataSet::GetTotal() const {
  int total = 0;
  for (const auto& data : diceList) total += data->GetValue();
  return total;
}

bool DiceDataSet::CheckFixed() const {
  // An empty table counts as fixed; a die that is gone does not.
  return std::all_of(diceList.begin(), diceList.end(), [](const std::shared_ptr<DiceData>& data) {
    const Die* die = data->GetDie();
    return die && die->value != 0;
  });
}
