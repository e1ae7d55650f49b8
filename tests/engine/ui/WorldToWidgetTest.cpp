// The mapping of table points into a UI object's units matches the cameras' own
// conversions, with the screen boxed and the UI mirrored and scaled as the table's is.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldToWidget.h"

namespace {

using engine::Vector3;

// Compares Map with the long way through both cameras, point by point, for a tilted perspective
// camera and an orthographic one with different viewports.
TEST(WorldToWidgetTest, MapsLikeTheCamerasConversionsAndRefusesPointsBehind) {
  engine::Screen::SetSize(1280, 960);
  engine::Scene scene(3);
  auto* table = scene.CreateGameObject("Table").AddComponent<engine::Camera>();
  table->transform().localPosition = {0.5f, 20.0f, -3.0f};
  // The view is almost straight down, so z serves as the up direction; y would be nearly parallel
  // to the line of sight.
  table->transform().LookAt({0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 1.0f});
  table->fieldOfView = 40.0f;
  table->rect = {0.1f, 0.0f, 0.8f, 1.0f};
  auto* ui = scene.CreateGameObject("Ui").AddComponent<engine::Camera>();
  ui->orthographic = true;
  ui->orthographicSize = 1.0f;
  // On the 1280 x 960 screen this is 720 x 864 pixels starting at (280, 48), unlike the table
  // camera's 1024 x 960, so mixing up the two viewports shifts the results.
  ui->rect = {0.21875f, 0.05f, 0.5625f, 0.9f};
  ui->transform().localPosition = {0.0f, 0.0f, -10.0f};
  engine::GameObject& parent = scene.CreateGameObject("Buttons");
  parent.transform().localPosition = {0.1f, -0.2f, 5.0f};
  // The negative x scale mirrors the parent, and one world unit is 480 of its units, so the
  // 2-unit-high UI view spans 960.
  parent.transform().localScale = {-1.0f / 480.0f, 1.0f / 480.0f, 1.0f};

  engine::WorldToWidget view(*table, *ui, &parent.transform());
  for (Vector3 point : {Vector3(0, 0, 0), Vector3(4, 0.3f, 6), Vector3(-5, 1, -7), Vector3(2.5f, 3, 0)}) {
    Vector3 slow = parent.transform().InverseTransformPoint(ui->ScreenToWorldPoint(table->WorldToScreenPoint(point)));
    std::optional<Vector3> fast = view.Map(point);
    ASSERT_TRUE(fast.has_value());
    EXPECT_NEAR(fast->x, slow.x, 0.05f) << point.x << " " << point.z;
    EXPECT_NEAR(fast->y, slow.y, 0.05f) << point.x << " " << point.z;
    EXPECT_EQ(fast->z, 0.0f);
  }
  // Directly over the camera at height 20, which looks down. Dividing by the negative depth would
  // still yield a plausible position, so the empty result is needed to tell such points apart.
  EXPECT_FALSE(view.Map({0.5f, 40.0f, -3.0f}).has_value()) << "above the camera, behind it";
}

}  // namespace
