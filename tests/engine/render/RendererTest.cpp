#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

float Brightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }

// A markings material: white ink in a square of a 64 x 64 texture, texels x0..x1 across and
// 24..40 up.
std::shared_ptr<Material> InkSquare(int x0, int x1) {
  auto ink = std::make_shared<Texture>(64, 64, Color::clear());
  for (int y = 24; y < 40; ++y) {
    for (int x = x0; x < x1; ++x) ink->SetPixel(x, y, Color::white());
  }
  auto markings = std::make_shared<Material>("markings", Color::white());
  markings->texture = ink;
  return markings;
}

TEST_F(RenderFixture, LitCubeAppearsWhereTheCameraProjectsIt) {
  Vector3 where(1.2f, 0.6f, 0.0f);
  AddCube("Cube", where, Solid(Color(0.9f, 0.1f, 0.1f)));
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "lit-cube");
  Color centre = PixelAt(*picture, where + Vector3(0, 0, 0.5f));
  EXPECT_GT(centre.r, 0.3f);
  EXPECT_GT(centre.r, centre.g * 2.0f);
  EXPECT_GT(centre.r, centre.b * 2.0f);
  // The mirror-image spot of the screen stays background.
  Color opposite = PixelAt(*picture, Vector3(-where.x, -where.y, 0.5f));
  EXPECT_NEAR(opposite.r, 0.1f, 0.02f);
  EXPECT_NEAR(opposite.g, 0.1f, 0.02f);
}

TEST_F(RenderFixture, FacesTowardTheLightAreBrighterThanFacesAway) {
  camera->transform().SetPosition({0, 3, 5});
  camera->transform().LookAt({0, 0, 0});
  AddCube("Cube", {0, 0, 0}, Solid(Color(0.8f, 0.8f, 0.8f)), 1.5f);
  // The light travels straight away from the viewer: the front face takes all of it,
  // the top face none, only the ambient light.
  light->transform().SetRotation(Quaternion::LookRotation({0, 0, -1}));
  light->shadows = false;
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "cube-shading");
  Color front = PixelAt(*picture, {0, 0, 0.75f});
  Color top = PixelAt(*picture, {0, 0.75f, 0});
  EXPECT_GT(Brightness(front), Brightness(top) + 0.2f);
  EXPECT_GT(Brightness(top), 0.15f) << "ambient light keeps the unlit face visible";
}

TEST_F(RenderFixture, NearerOpaqueObjectHidesFartherOneWhateverTheOrder) {
  for (bool nearFirst : {true, false}) {
    auto addNear = [&] { return AddCube("Near", {0, 0, 1}, Solid(Color(0.1f, 0.9f, 0.1f))); };
    auto addFar = [&] { return AddCube("Far", {0, 0, -1}, Solid(Color(0.9f, 0.1f, 0.1f)), 2.5f); };
    MeshRenderer* first = nearFirst ? addNear() : addFar();
    MeshRenderer* second = nearFirst ? addFar() : addNear();
    auto picture = Render();
    ASSERT_NE(picture, nullptr);
    Color centre = PixelAt(*picture, {0, 0, 1.5f});
    EXPECT_GT(centre.g, centre.r * 2.0f) << "near cube first: " << nearFirst;
    Color farOnly = PixelAt(*picture, {1.0f, 1.0f, 0.25f});
    EXPECT_GT(farOnly.r, farOnly.g * 2.0f) << "the far cube shows around the near one";
    scene.DestroyImmediate(&first->gameObject());
    scene.DestroyImmediate(&second->gameObject());
  }
}

TEST_F(RenderFixture, ClearBodyShowsWhatIsBehindIt) {
  AddCube("Back", {0, 0, -2}, Solid(Color(0.1f, 0.2f, 0.95f)), 3.0f);
  AddCube("Clear", {0, 0, 1}, Solid(Color(1.0f, 1.0f, 1.0f, 0.3f), "transparent"));
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "clear-over-blue");
  Color through = PixelAt(*picture, {0, 0, 1.5f});
  Color beside = PixelAt(*picture, {1.0f, 0, -0.5f});
  EXPECT_GT(through.b, through.r + 0.1f) << "the blue behind shows through the clear body";
  EXPECT_GT(Brightness(through), Brightness(beside) - 0.02f) << "the clear body adds light of its own";
  EXPECT_GT(std::fabs(through.r - beside.r) + std::fabs(through.g - beside.g), 0.03f)
      << "the clear body is visible at all";
}

// Coloured clear plastic filters what is behind it: a red body over white lets the red
// through brightly and holds back green and blue, rather than laying a lit red paint on top.
TEST_F(RenderFixture, ClearBodyFiltersWhatIsBehindByItsTint) {
  AddCube("Back", {0, 0, -2}, Solid(Color(0.95f, 0.95f, 0.95f)), 3.0f);
  AddCube("Clear", {0, 0, 1}, Solid(Color(0.95f, 0.1f, 0.1f, 0.4f), "transparent"));
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "red-clear-over-white");
  Color through = PixelAt(*picture, {0, 0, 1.5f});
  Color beside = PixelAt(*picture, {1.0f, 0, -0.5f});
  EXPECT_GT(through.r, through.g + 0.2f) << "the tint holds back the other channels";
  EXPECT_GT(through.r, beside.r * 0.75f) << "the tint's own channel passes almost unchanged";
}

// The glare of a key light belongs on glossy things only: a material that asks for no
// smoothness (the table felt) stays evenly lit where a glossy one shows a highlight.
TEST_F(RenderFixture, DefaultMaterialIsMatteWhereAGlossyOneShowsAHighlight) {
  camera->transform().SetPosition({0, 4, 4});
  camera->transform().LookAt({0, 0, 0});
  light->transform().SetRotation(Quaternion::LookRotation({0, -1, 1}));
  auto* floor = AddCube("Floor", {0, -0.5f, 0}, Solid(Color(0.12f, 0.38f, 0.22f)));
  floor->transform().localScale = {12, 1, 12};
  auto spread = [&] {
    auto picture = Render();
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int y = kHeight / 4; y < kHeight * 3 / 4; y += 4) {
      for (int x = kWidth / 4; x < kWidth * 3 / 4; x += 4) {
        float value = Brightness(picture->GetPixel(x, y));
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
      }
    }
    return highest - lowest;
  };
  float matte = spread();
  floor->materials[0]->smoothness = 0.9f;
  float glossy = spread();
  EXPECT_LT(matte, 0.06f) << "felt shows no glare";
  EXPECT_GT(glossy, matte + 0.1f) << "the scene does put a highlight in view";
}

TEST_F(RenderFixture, TransparentObjectsBlendBackToFront) {
  AddCube("Backdrop", {0, 0, -3}, Solid(Color(0.9f, 0.9f, 0.9f)), 4.0f);
  // Red behind green: the green one, nearer, must tint last whatever the order added.
  AddCube("GreenNear", {0, 0, 1.5f}, Solid(Color(0.0f, 1.0f, 0.0f, 0.6f), "unlit"), 0.8f);
  AddCube("RedFar", {0, 0, 0}, Solid(Color(1.0f, 0.0f, 0.0f, 0.6f), "unlit"), 0.8f);
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  Color centre = PixelAt(*picture, {0, 0, 1.9f});
  EXPECT_GT(centre.g, centre.r) << "the nearer layer dominates";
}

TEST_F(RenderFixture, ClearDieMarkingsAreOpaqueOnASeeThroughBody) {
  AddCube("Back", {0, 0, -2}, Solid(Color(0.1f, 0.2f, 0.95f)), 3.0f);
  auto markings = InkSquare(24, 40);
  auto* die = AddCube("Die", {0, 0, 1}, Solid(Color(0.9f, 0.9f, 0.9f, 0.3f), "transparent"), 1.2f);
  die->materials.push_back(markings);
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "clear-die-markings");
  Color mark = PixelAt(*picture, {0, 0, 1.6f});
  Color body = PixelAt(*picture, {0.45f, 0.45f, 1.6f});
  EXPECT_GT(Brightness(mark), 0.7f) << "the ink reads clearly";
  EXPECT_GT(body.b, body.r + 0.1f) << "the body beside the mark is see-through";
}

// Only the faces towards the eye read on a clear die: ink on the far side, seen through
// the body, is a faint trace. The ink square sits off centre, so the far face's (seen from
// inside, mirrored) lands on the other side of the picture from the near face's.
TEST_F(RenderFixture, AClearDieShowsItsFarMarkingsOnlyFaintly) {
  AddCube("Back", {0, 0, -3.5f}, Solid(Color(0.1f, 0.2f, 0.3f)), 3.0f);
  auto markings = InkSquare(6, 22);
  auto* die = AddCube("Die", {0, 0, 0}, Solid(Color(0.9f, 0.9f, 0.9f, 0.3f), "transparent"), 1.6f);
  die->materials.push_back(markings);
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "clear-die-far-markings");
  // The near face's ink at its left third; the far face's shows at the right third.
  float nearInk = Brightness(PixelAt(*picture, {-0.45f, 0, 0.8f}));
  float farInk = Brightness(PixelAt(*picture, {0.45f, 0, -0.8f}));
  float plain = Brightness(PixelAt(*picture, {0.0f, -0.45f, 0.8f}));
  EXPECT_GT(nearInk, plain + 0.35f) << "the near face's number reads";
  EXPECT_LT(std::fabs(farInk - plain), 0.1f) << "the far face's number hardly shows";
}

// A cloth darkens a little towards the edges of what it covers, evenly lit as it is.
TEST_F(RenderFixture, AVignetteDarkensTheEdgesOfItsObject) {
  camera->transform().SetPosition({0, 9, 0.01f});
  camera->transform().LookAt({0, 0, 0});
  light->transform().SetRotation(Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
  auto* cloth = AddCube("Cloth", {0, -0.5f, 0}, Solid(Color(0.5f, 0.5f, 0.5f)), 1.0f);
  cloth->transform().localScale = {6, 1, 6};
  auto ratio = [&] {
    auto picture = Render();
    return Brightness(PixelAt(*picture, {2.8f, 0.0f, 2.8f})) / Brightness(PixelAt(*picture, {0.0f, 0.0f, 0.0f}));
  };
  float plain = ratio();
  cloth->materials[0]->vignette = 0.4f;
  float vignetted = ratio();
  EXPECT_GT(plain, 0.95f);
  EXPECT_LT(vignetted, plain - 0.1f);
}

TEST_F(RenderFixture, KeyLightCastsAShadowOnTheFloor) {
  camera->transform().SetPosition({0, 6, 4});
  camera->transform().LookAt({0, 0, 0});
  light->transform().SetRotation(Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
  auto* floor = AddCube("Floor", {0, -0.5f, 0}, Solid(Color(0.7f, 0.7f, 0.7f)), 1.0f);
  floor->transform().localScale = {12, 1, 12};
  floor->castShadows = false;
  AddCube("Caster", {0, 1.5f, 0}, Solid(Color(0.8f, 0.2f, 0.2f)));
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "shadow");
  // Just off the caster's silhouette in the camera's view, but under it for the light.
  Color shaded = PixelAt(*picture, {0.3f, 0.0f, 0.3f});
  Color open = PixelAt(*picture, {2.5f, 0.0f, 0.0f});
  EXPECT_LT(Brightness(shaded), Brightness(open) * 0.8f);
  floor->receiveShadows = false;
  auto unreceived = Render();
  ASSERT_NE(unreceived, nullptr);
  EXPECT_GT(Brightness(PixelAt(*unreceived, {0.3f, 0.0f, 0.3f})), Brightness(open) * 0.9f);
  floor->receiveShadows = true;
  light->shadows = false;
  auto unshadowed = Render();
  ASSERT_NE(unshadowed, nullptr);
  Keep(*unshadowed, "shadow-off");
  EXPECT_GT(Brightness(PixelAt(*unshadowed, {0.3f, 0.0f, 0.3f})), Brightness(open) * 0.9f);
}

// Light passes through clear plastic: its shadow is there, but paler than a solid one's.
TEST_F(RenderFixture, AClearBodyCastsAPalerShadowThanASolidOne) {
  camera->transform().SetPosition({0, 6, 4});
  camera->transform().LookAt({0, 0, 0});
  light->transform().SetRotation(Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
  auto* floor = AddCube("Floor", {0, -0.5f, 0}, Solid(Color(0.7f, 0.7f, 0.7f)), 1.0f);
  floor->transform().localScale = {12, 1, 12};
  floor->castShadows = false;
  AddCube("Solid", {-1.5f, 1.5f, 0}, Solid(Color(0.8f, 0.2f, 0.2f)));
  AddCube("Clear", {1.5f, 1.5f, 0}, Solid(Color(0.8f, 0.2f, 0.2f, 0.4f), "transparent"));
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "clear-shadow");
  float open = Brightness(PixelAt(*picture, {0.0f, 0.0f, -1.5f}));
  float solid = Brightness(PixelAt(*picture, {-1.2f, 0.0f, 0.3f}));
  float clear = Brightness(PixelAt(*picture, {1.8f, 0.0f, 0.3f}));
  EXPECT_LT(clear, open * 0.95f) << "the clear body still shades the floor";
  EXPECT_GT(clear, solid + 0.08f) << "but less than a solid body";
}

TEST_F(RenderFixture, TwoCamerasDrawIntoTheirViewportsInDepthOrder) {
  AddCube("Cube", {0, 0, 0}, Solid(Color(0.9f, 0.9f, 0.1f)));
  camera->rect = Rect(0, 0, 0.5f, 1);
  camera->depth = 0;
  GameObject& uiObject = scene.CreateGameObject("UiCamera");
  uiObject.transform().SetPosition({0, 0, 5});
  uiObject.transform().LookAt({0, 0, 0});
  auto* second = uiObject.AddComponent<Camera>();
  second->rect = Rect(0.5f, 0, 0.5f, 1);
  second->clearFlags = CameraClearFlags::SolidColor;
  second->backgroundColor = Color(0.0f, 0.0f, 0.6f, 1.0f);
  second->orthographic = true;
  second->orthographicSize = 2.0f;
  // An overlay camera over the whole screen that only clears depth and draws nothing.
  GameObject& overlay = scene.CreateGameObject("Overlay");
  auto* top = overlay.AddComponent<Camera>();
  top->depth = 5;
  top->clearFlags = CameraClearFlags::Depth;
  top->cullingMask = 0;
  bool overlayCalled = false;
  top->AddOverlayDrawer([&](const Camera& drawing) { overlayCalled = &drawing == top; });
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "two-cameras");
  EXPECT_TRUE(overlayCalled);
  Color leftCorner = picture->GetPixel(5, 5);
  Color rightCorner = picture->GetPixel(kWidth - 5, 5);
  EXPECT_NEAR(leftCorner.b, 0.1f, 0.02f);
  EXPECT_NEAR(rightCorner.b, 0.6f, 0.02f);
  Color leftCube = PixelAt(*picture, {0, 0, 0.5f});
  Color rightCube = [&] {
    Vector3 screen = second->WorldToScreenPoint({0, 0, 0.5f});
    return picture->GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }();
  EXPECT_GT(leftCube.r, 0.4f);
  EXPECT_GT(rightCube.r, 0.4f);
  EXPECT_GT(camera->WorldToScreenPoint({0, 0, 0}).x, 0.0f);
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, 0}).x, kWidth / 2.0f);
  EXPECT_GT(second->WorldToScreenPoint({0, 0, 0}).x, kWidth / 2.0f);
}

TEST_F(RenderFixture, LayersOutsideTheCullingMaskAreNotDrawn) {
  auto* cube = AddCube("Cube", {0, 0, 0}, Solid(Color(0.9f, 0.1f, 0.1f)));
  cube->gameObject().layer = 5;
  camera->cullingMask = ~(1u << 5);
  auto hidden = Render();
  ASSERT_NE(hidden, nullptr);
  EXPECT_NEAR(PixelAt(*hidden, {0, 0, 0.5f}).r, 0.1f, 0.02f);
  camera->cullingMask = 1u << 5;
  auto shown = Render();
  ASSERT_NE(shown, nullptr);
  EXPECT_GT(PixelAt(*shown, {0, 0, 0.5f}).r, 0.3f);
}

TEST_F(RenderFixture, EmptyAndMissingSlotsDrawNothingAndDoNotFail) {
  auto* cube = AddCube("Cube", {0, 0, 0}, nullptr);
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  EXPECT_NEAR(PixelAt(*picture, {0, 0, 0.5f}).r, 0.1f, 0.02f);
  cube->mesh = nullptr;
  cube->materials = {Solid(Color::white())};
  EXPECT_NE(Render(), nullptr);
}

}  // namespace
}  // namespace render_test
