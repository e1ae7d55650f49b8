/*
 * Renders the baked dice with the real renderer and judges the pictures by numbers. The setup puts
 * a felt table under the dice and the camera above; a test then adds dice, renders, keeps the
 * picture for a person and samples pixels where the camera says world points land. Visible
 * markings are measured as a spread of brightness, the trail as extra red on the table. Without
 * offscreen GL or the baked models the tests are skipped.
 */
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

// The baked dice on a felt table under the key light, as the table camera sees them.
class DiceLooks : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A skip in the base returns only from the base's SetUp, before the camera is made, so going
    // on would use a null pointer.
    if (IsSkipped()) return;
    if (!Mesh::Load("Models/d6")) GTEST_SKIP() << "no baked assets in " << Application::assetPath();
    camera->transform().SetPosition({0, 12, 6});
    camera->transform().LookAt({0, 0, 0.6f});
    camera->fieldOfView = 40;
    light->transform().SetRotation(Quaternion::LookRotation({0.35f, -1.0f, 0.45f}));
    // The cube is centred at -0.5 and one unit high, so the table's top lies at y = 0.
    auto* table = AddCube("Table", {0, -0.5f, 0}, Solid(Color(0.12f, 0.38f, 0.22f)));
    table->transform().localScale = {30, 1, 30};
    table->castShadows = false;
    table->materials[0]->smoothness = 0.1f;  // felt
  }

  // Materials are attached in the order given: clear dice pass two, the body first and the numbers
  // second.
  MeshRenderer* AddDie(const std::string& kind, Vector3 position, std::vector<std::string> materials,
                       Vector3 euler = {0, 0, 0}) {
    GameObject& object = scene.CreateGameObject(kind);
    object.transform().SetPosition(position);
    object.transform().SetRotation(Quaternion::Euler(euler));
    object.transform().localScale = {0.7f, 0.7f, 0.7f};
    auto* renderer = object.AddComponent<MeshRenderer>();
    renderer->mesh = Mesh::Load("Models/" + kind);
    for (const auto& path : materials) renderer->materials.push_back(Material::Load(path));
    return renderer;
  }

  // Spread of brightness inside a small square around where the die's centre lands:
  // markings on a body make it large, a blank patch small.
  float Contrast(const Texture& picture, Vector3 world, int radius) const {
    Vector3 screen = camera->WorldToScreenPoint(world);
    // The two start at the opposite ends of the brightness range, so the first pixel replaces
    // both.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        Color c = picture.GetPixel(static_cast<int>(screen.x) + dx, static_cast<int>(screen.y) + dy);
        float value = (c.r + c.g + c.b) / 3.0f;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
      }
    }
    return highest - lowest;
  }
};

TEST_F(DiceLooks, EveryKindShowsItsMarkingsOpaqueAndClear) {
  // The camera turns world points into pixels by the screen size, so it has to equal the size of
  // the picture rendered below; at the fixture's 320 x 240 the samples would miss the dice.
  Screen::SetSize(540, 960);
  const std::array<std::string, 6> kinds = {"d4", "d6", "d8", "d10", "d12", "d20"};
  std::vector<Vector3> spots;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const std::string& kind = kinds[i];
    // Three columns and, by integer division, two rows, with the clear twin 3.2 further along z.
    // The d12, at index 4, gets x = 0 and z = -1.6, its twin z = 1.6.
    float x = -1.8f + 1.8f * static_cast<float>(i % 3);
    float z = -3.2f + 1.6f * static_cast<float>(i / 3);
    Vector3 opaque(x, 0.7f, z);
    Vector3 clear(x, 0.7f, z + 3.2f);
    AddDie(kind, opaque, {"Materials/" + kind + "/" + kind + "-red"}, {-20, 30, 0});
    AddDie(kind, clear, {"Materials/dia/dia-blue", "Materials/font/" + kind + "-number-white"}, {-20, 30, 0});
    // Opaque and clear alternate, which the messages below rely on: spot i belongs to kind i / 2,
    // and even spots are opaque.
    spots.push_back(opaque);
    spots.push_back(clear);
  }
  // These three are there for the kept picture only; they are not among the measured spots.
  AddDie("d6", {-1.8f, 0.7f, 3.3f}, {"Materials/d6/d6-white-dots"}, {0, 20, 0});
  AddDie("d6", {0.0f, 0.7f, 3.3f}, {"Materials/d6/d6-black"}, {0, -20, 0});
  AddDie("d10", {1.8f, 0.7f, 3.3f}, {"Materials/d10/d10-yellow-x10"}, {0, 10, 0});
  auto picture = Capture::RenderScene(scene, 540, 960);
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "dice-looks");
  for (std::size_t i = 0; i < spots.size(); ++i) {
    EXPECT_GT(Contrast(*picture, spots[i], 14), 0.18f) << kinds[i / 2] << (i % 2 == 0 ? " opaque" : " clear");
  }
  // A blank die of the same size has no marks: the measure is about ink, not edges.
  Vector3 blank(0, 0.7f, 5.0f);
  AddDie("d6", blank, {"Materials/diffuse"}, {0, 20, 0});
  auto again = Capture::RenderScene(scene, 540, 960);
  ASSERT_NE(again, nullptr);
  // A smaller square, 13 pixels wide instead of 29 and raised towards the top of the die: edges
  // caught in it would widen the spread just as ink does.
  EXPECT_LT(Contrast(*again, blank + Vector3(0, 0.35f, 0), 6), 0.1f);
}

TEST_F(DiceLooks, AMovingDieLeavesAFadingTrail) {
  auto* die = AddDie("d6", {-3, 0.7f, 0}, {"Materials/d6/d6-white"});
  auto* trail = die->gameObject().AddComponent<TrailRenderer>();
  trail->color = Color(1.0f, 0.9f, 0.3f, 0.9f);
  trail->time = 0.5f;
  trail->startWidth = 0.5f;
  // Twenty moves of 0.2 take the die from x = -3 to 1 in a third of a second, less than the
  // trail's 0.5 s, so no part of the path has expired yet. The move comes before the step, so the
  // frame sees the new position.
  for (int frame = 0; frame < 20; ++frame) {
    die->transform().SetPosition(die->transform().position() + Vector3(0.2f, 0, 0));
    FrameLoop::Step(scene, 1.0f / 60.0f);
  }
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "trail");
  // x = -0.5 lies on the path already travelled, while x = 3 is beyond the die's last position at
  // 1 and shows the bare table.
  Color behind = PixelAt(*picture, {-0.5f, 0.7f, 0});
  Color ahead = PixelAt(*picture, {3.0f, 0.7f, 0});
  EXPECT_GT(behind.r, ahead.r + 0.2f) << "the trail brightens the table where the die passed";
}

}  // namespace
}  // namespace render_test
