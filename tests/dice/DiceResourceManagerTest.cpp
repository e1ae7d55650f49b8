// The catalog arrays, the material naming rule against the baked assets, the caches and
// the failure cases of building dice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DicePrefabs.h"
#include "catalog/DiceResource.h"
#include "catalog/DiceResourceManager.h"
#include "dice/Die.h"
#include "dice/Die_d6.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"

namespace {

using Data = DiceResourceData;
using TYPE = Data::TYPE;
using MAT = Data::MAT_TYPE;
using COLOR = Data::COLOR;
using FONT = Data::FONT_TYPE;

// Checks the dice catalog from its static lists down to built objects. The first three tests need
// no scene and compare the lists with expected finishes, markings and colours in a fixed order.
// The others share a fixture that registers the baked models and makes a new manager for each
// test, so cache counts start from nothing. They follow a catalog entry through material and
// template lookup, where equal pointers show a cache hit, and on to live dice, menu items and
// resource records, including what happens when a model, a material or an index is missing.
const COLOR kColorOrder[] = {COLOR::white, COLOR::red, COLOR::yellow, COLOR::green, COLOR::blue, COLOR::black};

// Checks that `list` from `start` holds six entries of one finish and marking, in colour order.
void ExpectSix(const std::vector<Data>& list, std::size_t start, TYPE type, MAT mat, FONT font) {
  // The size check has to be fatal, because the loop indexes without bounds checks. It leaves only
  // this helper, so the calling test carries on with its next block.
  ASSERT_GE(list.size(), start + 6);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(list[start + i], Data(type, mat, kColorOrder[i], font)) << "entry " << start + i;
  }
}

TEST(DiceCatalogArrays, SixSidedOffersPipsFirstThenNumerals) {
  std::vector<Data> list = DiceResourceManager::CrateDiceDataArray(TYPE::d6);
  // Two markings times two finishes times six colours gives 24. The blocks start at 0, 6, 12 and
  // 18, with the marking changing slowest and the colour fastest.
  ASSERT_EQ(list.size(), 24u);
  ExpectSix(list, 0, TYPE::d6, MAT::normal, FONT::dots);
  ExpectSix(list, 6, TYPE::d6, MAT::dia, FONT::dots);
  ExpectSix(list, 12, TYPE::d6, MAT::normal, FONT::number);
  ExpectSix(list, 18, TYPE::d6, MAT::dia, FONT::number);
}

TEST(DiceCatalogArrays, TenSidedOffersNumeralsThenTens) {
  std::vector<Data> list = DiceResourceManager::CrateDiceDataArray(TYPE::d10);
  ASSERT_EQ(list.size(), 24u);
  ExpectSix(list, 0, TYPE::d10, MAT::normal, FONT::number);
  ExpectSix(list, 6, TYPE::d10, MAT::dia, FONT::number);
  ExpectSix(list, 12, TYPE::d10, MAT::normal, FONT::x10);
  ExpectSix(list, 18, TYPE::d10, MAT::dia, FONT::x10);
}

TEST(DiceCatalogArrays, OtherKindsOfferTwelveAndTheCatalogNinetySix) {
  std::size_t total = 0;
  for (TYPE type : {TYPE::d4, TYPE::d6, TYPE::d8, TYPE::d10, TYPE::d12, TYPE::d20}) {
    std::vector<Data> list = DiceResourceManager::CrateDiceDataArray(type);
    // The six-sided and ten-sided kinds have a second marking, so their 24 entries are checked in
    // tests of their own and only counted here.
    if (type != TYPE::d6 && type != TYPE::d10) {
      ASSERT_EQ(list.size(), 12u);
      ExpectSix(list, 0, type, MAT::normal, FONT::number);
      ExpectSix(list, 6, type, MAT::dia, FONT::number);
    }
    total += list.size();
  }
  // Two kinds with 24 entries and four with 12 make 48 + 48 = 96.
  EXPECT_EQ(total, 96u);
}

class DiceResourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PhysicsWorld::Install(scene);
    // Six is one template for each kind of die. The check is fatal, so when models are missing the
    // test body does not run and cannot use the null manager.
    ASSERT_EQ(RegisterDicePrefabs(DicePrefabOptions{}), 6) << "the baked models are missing: build dice_assets";
    manager = scene.CreateGameObject("DiceResourceManager").AddComponent<DiceResourceManager>();
  }

  std::vector<std::string> NamesOf(const DiceResourceManager::MaterialList& materials) {
    std::vector<std::string> names;
    // An empty slot gets a visible name, so a missing material shows up in a failed comparison
    // instead of being dereferenced.
    for (const auto& material : materials) names.push_back(material ? material->name : "(none)");
    return names;
  }

  engine::Scene scene{3};
  // The component belongs to a game object in the scene, so this pointer is only borrowed and is
  // not deleted here.
  DiceResourceManager* manager = nullptr;
};

TEST_F(DiceResourceManagerTest, MaterialsFollowTheNamingRule) {
  struct Case {
    Data data;
    std::vector<std::string> paths;
  };
  // An opaque die has one material, named by kind and colour, with a suffix for dots or x10 and
  // none for numerals. A clear die has two: a body shared by all kinds, then a marking named by
  // kind, font and mark colour. So a clear blue d6 with dots gives dia-blue and d6-dots-white. A
  // die without a marking falls back to the plain diffuse material.
  const std::vector<Case> cases = {
      {{TYPE::d4, MAT::dia, COLOR::red, FONT::none}, {"Materials/diffuse"}},
      {{TYPE::d6, MAT::normal, COLOR::white, FONT::number}, {"Materials/d6/d6-white"}},
      {{TYPE::d6, MAT::normal, COLOR::white, FONT::dots}, {"Materials/d6/d6-white-dots"}},
      {{TYPE::d8, MAT::normal, COLOR::green, FONT::number}, {"Materials/d8/d8-green"}},
      {{TYPE::d10, MAT::normal, COLOR::black, FONT::x10}, {"Materials/d10/d10-black-x10"}},
      {{TYPE::d20, MAT::dia, COLOR::black, FONT::number},
       {"Materials/dia/dia-black", "Materials/font/d20-number-white"}},
      {{TYPE::d6, MAT::dia, COLOR::blue, FONT::dots}, {"Materials/dia/dia-blue", "Materials/font/d6-dots-white"}},
      // Light bodies carry dark marks.
      {{TYPE::d10, MAT::dia, COLOR::yellow, FONT::x10}, {"Materials/dia/dia-yellow", "Materials/font/d10-x10-black"}},
      {{TYPE::d20, MAT::dia, COLOR::white, FONT::number}, {"Materials/dia/dia-white", "Materials/font/d20-number-black"}},
  };
  for (const Case& c : cases) {
    DiceResourceManager::MaterialList found =
        manager->FindMaterials(c.data.type, c.data.matType, c.data.color, c.data.fontType);
    // Equal sizes are required before the loop, since it uses one index for both lists.
    ASSERT_EQ(found.size(), c.paths.size()) << c.paths[0];
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i], engine::Material::Load(c.paths[i])) << c.paths[i];
      // The comparison above would also pass if both lookups returned null, so the material must
      // be shown to exist as well.
      EXPECT_NE(found[i], nullptr) << c.paths[i];
    }
  }
}

TEST_F(DiceResourceManagerTest, EveryCatalogEntryFindsAllItsMaterials) {
  for (TYPE type : {TYPE::d4, TYPE::d6, TYPE::d8, TYPE::d10, TYPE::d12, TYPE::d20}) {
    for (const Data& data : DiceResourceManager::CrateDiceDataArray(type)) {
      for (const auto& material : manager->FindMaterials(data.type, data.matType, data.color, data.fontType)) {
        EXPECT_NE(material, nullptr) << data.GetIconName();
      }
    }
  }
  // The 96 entries need only 70 materials because the clear ones share theirs. Eight
  // kind-and-marking pairs times six colours give the 48 opaque ones, and the 48 clear entries
  // reuse 6 bodies and 8 × 2 markings: 48 + 6 + 16 = 70.
  EXPECT_EQ(manager->materialCashList().size(), 70u) << "48 opaque, 6 clear bodies, 8 markings in white and 8 in black";
}

TEST_F(DiceResourceManagerTest, TheMaterialCacheMatchesByNameAloneAndKeepsNoMisses) {
  auto first = manager->LoadMaterialFromCashOrResouces("d6/", "d6-red");
  ASSERT_NE(first, nullptr);
  // The folder is wrong on purpose. Getting the same pointer back shows that a cached name is
  // found without regard to the folder, so material names have to be unique across folders.
  EXPECT_EQ(manager->LoadMaterialFromCashOrResouces("elsewhere/", "d6-red"), first);
  EXPECT_EQ(manager->materialCashList().size(), 1u);
  EXPECT_EQ(manager->LoadMaterialFromCashOrResouces("d6/", "d6-purple"), nullptr);
  // The count stays at one after the failed lookup, so no null entry was stored under the unknown
  // name.
  EXPECT_EQ(manager->materialCashList().size(), 1u);
}

TEST_F(DiceResourceManagerTest, TemplatesAreLoadedOnceAndMissesAreNotCached) {
  const engine::Template* d6 = manager->FindPrefab(TYPE::d6);
  ASSERT_NE(d6, nullptr);
  // Lookup by kind and lookup by name share one cache, so the second call returns the same
  // template and adds no entry.
  EXPECT_EQ(manager->LoadPrefabFromCashOrResouces("d6"), d6);
  EXPECT_EQ(manager->templateCache().size(), 1u);
  EXPECT_EQ(manager->LoadPrefabFromCashOrResouces("d7"), nullptr);
  EXPECT_EQ(manager->templateCache().size(), 1u);
}

TEST_F(DiceResourceManagerTest, ALiveDieCarriesBodyHullTrailAndItsMaterials) {
  Die* die = manager->InstacitateDice({TYPE::d6, MAT::dia, COLOR::green, FONT::number});
  ASSERT_NE(die, nullptr);
  engine::GameObject& object = die->gameObject();
  EXPECT_NE(dynamic_cast<Die_d6*>(die), nullptr);
  EXPECT_NE(object.GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NE(object.GetComponent<engine::Collider>(), nullptr);
  EXPECT_NE(object.GetComponent<engine::TrailRenderer>(), nullptr);
  auto* renderer = object.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // Order matters here: the clear body comes first and the marking second.
  EXPECT_EQ(NamesOf(renderer->materials), (std::vector<std::string>{"dia-green", "d6-number-white"}));
}

TEST_F(DiceResourceManagerTest, AMenuItemLooksLikeTheDieButHasNoPhysics) {
  engine::GameObject* item = manager->InstacitateDiceAsMenuItem({TYPE::d20, MAT::normal, COLOR::red, FONT::number});
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(item->GetComponent<engine::MeshCollider>(), nullptr);
  EXPECT_EQ(item->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_EQ(item->GetComponent<engine::TrailRenderer>(), nullptr);
  // The item is a bare game object without a die component, so code that looks for dice on it
  // finds none.
  EXPECT_EQ(item->GetComponent<Die>(), nullptr);
  auto* renderer = item->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(NamesOf(renderer->materials), (std::vector<std::string>{"d20-red"}));
}

TEST_F(DiceResourceManagerTest, AMissingModelFailsWithAnErrorAndAMissingMaterialLeavesASlotEmpty) {
  // The new manager has not looked up d12 yet, so its template cache cannot answer and the lookup
  // has to reach the registry.
  engine::Resources::UnregisterTemplate("Prefabs/d12");
  EXPECT_THROW(manager->InstacitateDice({TYPE::d12, MAT::normal, COLOR::red, FONT::number}), std::runtime_error);
  // Puts the removed template back, because the registry is changed through static calls and not
  // through this test's scene.
  RegisterDicePrefabs(DicePrefabOptions{});
  // d4 with pips is not in the catalog, so it has no material; the die is still built.
  Die* die = manager->InstacitateDice({TYPE::d4, MAT::normal, COLOR::red, FONT::dots});
  ASSERT_NE(die, nullptr);
  auto* renderer = die->gameObject().GetComponent<engine::MeshRenderer>();
  // The slot is kept and holds null, so the list still has the length of the requested set. The
  // fatal check also guards the index below.
  ASSERT_EQ(renderer->materials.size(), 1u);
  EXPECT_EQ(renderer->materials[0], nullptr);
}

TEST_F(DiceResourceManagerTest, AResourceRecordShowsTheChosenMaterialSet) {
  DiceResource resource;
  resource.prefab = manager->FindPrefab(TYPE::d8);
  // Each inner list is one complete material set, and the index passed when building picks the
  // set. Index 1 therefore gives the clear blue pair and not the opaque red one.
  resource.materialsList = {{manager->FindMaterials(TYPE::d8, MAT::normal, COLOR::red, FONT::number)},
                            {manager->FindMaterials(TYPE::d8, MAT::dia, COLOR::blue, FONT::number)}};
  engine::GameObject& clear = resource.InstacitateDice(scene, 1);
  EXPECT_EQ(NamesOf(clear.GetComponent<engine::MeshRenderer>()->materials),
            (std::vector<std::string>{"dia-blue", "d8-number-white"}));
  // With two sets the valid indexes are 0 and 1. Both the first index past the end and a negative
  // one must throw instead of reading outside the list.
  EXPECT_THROW(resource.InstacitateDice(scene, 2), std::out_of_range);
  EXPECT_THROW(resource.InstacitateDice(scene, -1), std::out_of_range);
}

}  // namespace
