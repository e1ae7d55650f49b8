/*
 * Lists the looks offered for a kind and builds die objects from catalog entries. InstacitateDice
 * finds the template of the kind, copies it into the scene, gives the renderer the entry's
 * materials and hands out the Die component; InstacitateDiceAsMenuItem starts from that result and
 * strips it down to its looks. Templates and materials pass through two caches searched by name. A
 * failed load is not cached, so the next request tries again.
 */
#include "catalog/DiceResourceManager.h"

#include <stdexcept>

#include "dice/Die.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"

namespace {

using TYPE = DiceResourceData::TYPE;
using MAT_TYPE = DiceResourceData::MAT_TYPE;
using COLOR = DiceResourceData::COLOR;
using FONT_TYPE = DiceResourceData::FONT_TYPE;

constexpr COLOR kColors[] = {COLOR::white, COLOR::red, COLOR::yellow, COLOR::green, COLOR::blue, COLOR::black};

template <class T>
void RemoveComponent(engine::GameObject& object) {
  if (T* component = object.GetComponent<T>()) object.scene().DestroyImmediate(component);
}

}  // namespace

// Each call below adds one group of six colours: a d6 gets 24 entries with the dots first, a d10
// gets 24 with the tens markings last, the other kinds get 12.
std::vector<DiceResourceData> DiceResourceManager::CrateDiceDataArray(TYPE type) {
  std::vector<DiceResourceData> list;
  if (type == TYPE::d6) {
    AddDiceDataToList(list, type, MAT_TYPE::normal, FONT_TYPE::dots);
    AddDiceDataToList(list, type, MAT_TYPE::dia, FONT_TYPE::dots);
  }
  AddDiceDataToList(list, type, MAT_TYPE::normal, FONT_TYPE::number);
  AddDiceDataToList(list, type, MAT_TYPE::dia, FONT_TYPE::number);
  if (type == TYPE::d10) {
    AddDiceDataToList(list, type, MAT_TYPE::normal, FONT_TYPE::x10);
    AddDiceDataToList(list, type, MAT_TYPE::dia, FONT_TYPE::x10);
  }
  return list;
}

void DiceResourceManager::AddDiceDataToList(std::vector<DiceResourceData>& list, TYPE type, MAT_TYPE mat,
                                            FONT_TYPE font) {
  for (COLOR color : kColors) list.emplace_back(type, mat, color, font);
}

std::string DiceResourceManager::GetCharColor(COLOR color) { return DiceResourceData::IsLightBody(color) ? "black" : "white"; }

Die* DiceResourceManager::InstacitateDice(const DiceResourceData& data) {
  const engine::Template* prefab = FindPrefab(data.type);
  if (!prefab) throw std::runtime_error("Die model Prefabs/" + std::string(ToString(data.type)) + " is missing");
  engine::GameObject& instance = scene().Instantiate(*prefab, nullptr);
  if (auto* renderer = instance.GetComponent<engine::MeshRenderer>()) {
    // The whole list is replaced, so the number and order of materials come from FindMaterials,
    // not from the template. A material that failed to load stands in it as null.
    renderer->materials = FindMaterials(data.type, data.matType, data.color, data.fontType);
  }
  Die* die = instance.GetComponent<Die>();
  if (!die) {
    // The copy is already in the scene at this point, so it is destroyed before the throw and no
    // stray model stays behind.
    scene().DestroyImmediate(&instance);
    throw std::runtime_error("Die model Prefabs/" + std::string(ToString(data.type)) + " has no die component");
  }
  return die;
}

// A full die is built first, so the item shows the same model and materials as a live one, and a
// missing model throws here too. The object is returned because the Die pointer ends with its
// component.
engine::GameObject* DiceResourceManager::InstacitateDiceAsMenuItem(const DiceResourceData& data) {
  engine::GameObject& item = InstacitateDice(data)->gameObject();
  RemoveComponent<engine::Rigidbody>(item);
  RemoveComponent<engine::MeshCollider>(item);
  RemoveComponent<engine::BoxCollider>(item);
  RemoveComponent<engine::TrailRenderer>(item);
  RemoveComponent<Die>(item);
  return &item;
}

const engine::Template* DiceResourceManager::FindPrefab(TYPE type) {
  return LoadPrefabFromCashOrResouces(std::string(ToString(type)));
}

const engine::Template* DiceResourceManager::LoadPrefabFromCashOrResouces(const std::string& name) {
  // The template's own name is compared with the kind's text, so the template under Prefabs/d6 has
  // to be named "d6" to be found again.
  for (const engine::Template* cached : prefabCashList) {
    if (cached->name == name) return cached;
  }
  const engine::Template* loaded = engine::Resources::LoadTemplate("Prefabs/" + name);
  if (loaded) prefabCashList.push_back(loaded);
  return loaded;
}

// A clear red d20 with numerals takes two materials, body then markings: Materials/dia/dia-red and
// Materials/font/d20-number-white. An opaque die takes one that shows both: Materials/d6/d6-white
// with numerals, Materials/d6/d6-white-dots with dots.
DiceResourceManager::MaterialList DiceResourceManager::FindMaterials(TYPE type, MAT_TYPE mat, COLOR color,
                                                                     FONT_TYPE font) {
  std::string typeText(ToString(type));
  std::string colorText(ToString(color));
  std::string fontText(ToString(font));
  // Tested before the finish, so a blank die of any kind, finish and colour gets this one
  // material.
  if (font == FONT_TYPE::none) return {LoadMaterialFromCashOrResouces("", "diffuse")};
  if (mat == MAT_TYPE::dia) {
    return {LoadMaterialFromCashOrResouces("dia/", std::string(ToString(mat)) + "-" + colorText),
            LoadMaterialFromCashOrResouces("font/", typeText + "-" + fontText + "-" + GetCharColor(color))};
  }
  std::string name = typeText + "-" + colorText;
  if (font != FONT_TYPE::number) name += "-" + fontText;
  return {LoadMaterialFromCashOrResouces(typeText + "/", name)};
}

std::shared_ptr<engine::Material> DiceResourceManager::LoadMaterialFromCashOrResouces(const std::string& folder,
                                                                                      const std::string& name) {
  // The folder takes no part in the comparison, so a material name must be unique across all
  // folders; the names built in FindMaterials are, through their prefixes and the order of their
  // words.
  for (const auto& cached : materialCash) {
    if (cached->name == name) return cached;
  }
  std::shared_ptr<engine::Material> loaded = engine::Material::Load("Materials/" + folder + name);
  if (loaded) materialCash.push_back(loaded);
  return loaded;
}
