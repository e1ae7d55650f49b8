/*
 * Checks the lookup from layer names to z offsets and the component that applies an offset to its
 * object. The first two tests use only the static lookups, with known names and an unknown one.
 * The last puts the component on an object in a scene and follows its z through waking, a frame
 * step and a change of name.
 */
#include <gtest/gtest.h>

#include <string>

#include "dice/ui/OrinVistaOffsetZ.h"
#include "engine/core/Scene.h"
#include "engine/host/FrameLoop.h"

namespace {

TEST(OrinVistaOffsetZTest, LayersStackFromBackgroundToDebug) {
  const auto& names = OrinVistaOffsetZ::GetOffsetNames();
  ASSERT_EQ(names.size(), 16u);
  EXPECT_EQ(names.front(), "TEXT_OFFSET");
  EXPECT_EQ(names.back(), "DEBUG");
  EXPECT_FLOAT_EQ(OrinVistaOffsetZ::GetOffsetZ("BG"), 100.0f);
  EXPECT_FLOAT_EQ(OrinVistaOffsetZ::GetOffsetZ("UI"), 50.0f);
  EXPECT_FLOAT_EQ(OrinVistaOffsetZ::GetOffsetZ(OrinVistaOffsetZ::NAME_UI_SYSTEM), -150.0f);
  EXPECT_EQ(OrinVistaOffsetZ::FindNameIndex("UI_COMMON"), 12);
  // Nearer the camera means smaller z.
  EXPECT_LT(OrinVistaOffsetZ::GetOffsetZ("DEBUG"), OrinVistaOffsetZ::GetOffsetZ("UI_COMMON_FRONT"));
  EXPECT_LT(OrinVistaOffsetZ::GetOffsetZ("UI_FRONT"), OrinVistaOffsetZ::GetOffsetZ("UI_BACK"));
}

TEST(OrinVistaOffsetZTest, UnknownNameGoesToTheTextOffsetLayer) {
  // Index 0 is also the place of TEXT_OFFSET, so the index alone can't tell an unknown name from
  // that layer.
  EXPECT_EQ(OrinVistaOffsetZ::FindNameIndex("NO_SUCH_LAYER"), 0);
  EXPECT_FLOAT_EQ(OrinVistaOffsetZ::GetOffsetZ("NO_SUCH_LAYER"), -0.1f);
}

TEST(OrinVistaOffsetZTest, PlacesItsObjectAndKeepsItThere) {
  engine::Scene scene(1);
  engine::GameObject& object = scene.CreateGameObject("Dialog");
  object.transform().localPosition = engine::Vector3(10, 20, 0);
  OrinVistaOffsetZ* offset = nullptr;
  {
    // The name is assigned after AddComponent but before the batch closes, and z must be right
    // straight afterwards, with no frame stepped.
    engine::Scene::AwakeBatch batch(scene);
    offset = object.AddComponent<OrinVistaOffsetZ>();
    offset->offsetName = "UI_COMMON";
  }
  EXPECT_EQ(object.transform().localPosition, engine::Vector3(10, 20, -90));
  EXPECT_EQ(offset->FindCurrentNameIndex(), 12);
  // A z written from outside lasts only until the next frame puts the layer's value back.
  object.transform().localPosition.z = 3;
  engine::FrameLoop::Step(scene, 1.0f / 60);
  EXPECT_FLOAT_EQ(object.transform().localPosition.z, -90.0f);
  offset->SetOffsetName("DEBUG");
  EXPECT_EQ(object.transform().localPosition, engine::Vector3(10, 20, -200));
  EXPECT_FLOAT_EQ(offset->OffsetZ(), -200.0f);
}

}  // namespace
