/*
 * Draws quads through the shared SpriteBatch from a camera's overlay callback and reads the
 * finished picture back. The fixture makes one world unit equal one pixel, so quad corners and
 * sampled points use the same numbers. A callback runs during Render(), not when it is added, so
 * whatever it captures by reference must live until then. Quads go between Begin and End, and the
 * clip rectangle may change between them.
 */
#include "engine/render/SpriteBatch.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

// A UI-like camera: orthographic, one world unit per pixel, drawing quads in its overlay.
class SpriteOverlay : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the lines
    // below would run on a camera that may not have been set up.
    if (IsSkipped()) return;
    camera->orthographic = true;
    // The orthographic size is half the view's height, so this shows kHeight units over kHeight
    // pixels. Centring the camera then puts world (0, 0) at the lower left of the screen.
    camera->orthographicSize = kHeight / 2.0f;
    camera->transform().SetPosition({kWidth / 2.0f, kHeight / 2.0f, 10});
    camera->transform().LookAt({kWidth / 2.0f, kHeight / 2.0f, 0});
  }

  // A quad from (x0, y0) to (x1, y1) in screen pixels, at z = 0.
  static void Quad(SpriteBatch& batch, const Texture* texture, float x0, float y0, float x1, float y1,
                   Color tint = Color::white()) {
    // The corners run counter-clockwise from the lower left, and v grows upwards together with y.
    batch.DrawQuad(texture, {{x0, y0, 0}, {0, 0}, tint}, {{x1, y0, 0}, {1, 0}, tint}, {{x1, y1, 0}, {1, 1}, tint},
                   {{x0, y1, 0}, {0, 1}, tint});
  }
};

TEST_F(SpriteOverlay, TexturedTintedQuadsLandOnTheirPixelsInOrder) {
  // Two-row texture: red bottom row, blue top row.
  auto texture = std::make_shared<Texture>(1, 2, Color::red());
  // The quad spans y = 20 to 100, so the samples at y = 30 and 90 read v = 0.125 and 0.875, well
  // inside the lower and the upper row.
  texture->SetPixel(0, 1, Color::blue());
  texture->filterMode = FilterMode::Point;
  camera->AddOverlayDrawer([&](const Camera& drawing) {
    SpriteBatch& batch = SpriteBatch::Shared();
    batch.Begin(drawing);
    Quad(batch, texture.get(), 20, 20, 100, 100);
    Quad(batch, nullptr, 200, 20, 280, 100, Color(0, 1, 0, 1));
    Quad(batch, nullptr, 240, 60, 300, 120, Color(1, 1, 1, 0.5f));  // half over the green one
    batch.End();
  });
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  Keep(*picture, "sprites");
  EXPECT_EQ(picture->GetPixel(60, 30), Color::red()) << "uv (0, 0) is the texture's bottom row";
  EXPECT_EQ(picture->GetPixel(60, 90), Color::blue());
  EXPECT_EQ(picture->GetPixel(210, 30), Color::green());
  // Half-transparent white over green gives r = 0.5 * 1 + 0.5 * 0 = 0.5 and leaves g at 1. Drawn
  // in the other order, the pixel would be plain green.
  Color blended = picture->GetPixel(260, 80);
  EXPECT_NEAR(blended.r, 0.5f, 0.02f);
  EXPECT_NEAR(blended.g, 1.0f, 0.02f);
  EXPECT_NEAR(picture->GetPixel(150, 150).r, 0.1f, 0.02f) << "untouched background";
}

TEST_F(SpriteOverlay, ClipRectangleCutsQuadsAndTheViewportBoundsThem) {
  camera->rect = Rect(0, 0, 0.5f, 1);
  camera->orthographicSize = kHeight / 2.0f;
  // The viewport is now half as wide, so the view's centre moves to a quarter of the width to keep
  // world (0, 0) at the lower left.
  camera->transform().SetPosition({kWidth / 4.0f, kHeight / 2.0f, 10});
  camera->AddOverlayDrawer([&](const Camera& drawing) {
    SpriteBatch& batch = SpriteBatch::Shared();
    batch.Begin(drawing);
    // Applies to the quads that follow until it is replaced; std::nullopt lifts it. The first quad
    // reaches x = 160 but is cut at 50, so x = 25 is white and x = 100 is still background.
    batch.SetClipRect(Rect(0, 0, 50, 240));
    Quad(batch, nullptr, 0, 0, 160, 240, Color::white());
    batch.SetClipRect(std::nullopt);
    Quad(batch, nullptr, 0, 200, 400, 240, Color::yellow());
    batch.End();
  });
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetPixel(25, 100), Color::white());
  EXPECT_NEAR(picture->GetPixel(100, 100).r, 0.1f, 0.02f) << "cut by the clip rectangle";
  EXPECT_GT(picture->GetPixel(150, 220).g, 0.8f);
  EXPECT_EQ(picture->GetPixel(250, 220), Color::black()) << "nothing outside the camera's viewport";
}

}  // namespace
}  // namespace render_test
