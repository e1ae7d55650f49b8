#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/DiceResourceData.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"

class Die;
namespace engine {
class GameObject;
}

// Builds dice from catalog entries: the die model template named by the kind, with the
// materials named by finish, colour and marking. Templates and materials are loaded once
// and kept for the life of the scene.
class DiceResourceManager : public engine::Component {
 public:
  using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

  // The entries the picker offers for one kind, in the picker's order.
  static std::vector<DiceResourceData> CrateDiceDataArray(DiceResourceData::TYPE type);
  static void AddDiceDataToList(std::vector<DiceResourceData>& list, DiceResourceData::TYPE type,
                                DiceResourceData::MAT_TYPE mat, DiceResourceData::FONT_TYPE font);
  // The colour of the markings of clear dice: "black" on white and yellow bodies, where white
  // marks would hardly show, "white" on the others.
  static std::string GetCharColor(DiceResourceData::COLOR color);

  // A live die (model, body, collider, trail, die component); throws std::runtime_error when
  // the model cannot be loaded. Not parented or positioned.
  Die* InstacitateDice(const DiceResourceData& data);
  // The same model without physics, trail or die component, for display only.
  engine::GameObject* InstacitateDiceAsMenuItem(const DiceResourceData& data);

  const engine::Template* FindPrefab(DiceResourceData::TYPE type);
  const engine::Template* LoadPrefabFromCashOrResouces(const std::string& name);
  MaterialList FindMaterials(DiceResourceData::TYPE type, DiceResourceData::MAT_TYPE mat, DiceResourceData::COLOR color,
                             DiceResourceData::FONT_TYPE font);
  std::shared_ptr<engine::Material> LoadMaterialFromCashOrResouces(const std::string& folder, const std::string& name);

  const std::vector<const engine::Template*>& templateCache() const { return prefabCashList; }
  const MaterialList& materialCashList() const { return materialCash; }

 private:
  std::vector<const engine::Template*> prefabCashList;
  MaterialList materialCash;
};
