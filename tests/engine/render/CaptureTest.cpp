/*
 * Checks the ways a picture leaves the renderer: a PNG requested for the end of a frame, a PNG
 * written at once in a chosen size, and a texture in memory. The tests build on the fixture's lit
 * scene and 320 x 240 screen, and those that write files use a folder of their own. The later ones
 * cover transparency, a lost graphics context and impossible arguments.
 */
#include "engine/render/Capture.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/GraphicsContext.h"
#include "engine/render/SpriteBatch.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

class CaptureFiles : public RenderFixture {
 protected:
  void SetUp() override {
    // A skip in the base only returns from the base's SetUp and the lines below still run; they
    // need neither camera nor context.
    RenderFixture::SetUp();
    // One folder per test: ctest runs the tests of this file in parallel processes.
    folder = std::filesystem::temp_directory_path() /
             ("render-capture-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    // Clears leftovers of an earlier process with the same id. The folder is not created here, so
    // the captures have to make it.
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
};

TEST_F(CaptureFiles, RequestIsServedAtTheEndOfTheNextFrame) {
  AddCube("Cube", {0, 0, 0}, Solid(Color(0.1f, 0.9f, 0.1f)), 2.0f);
  auto path = folder / "Capture" / "frame.png";
  Capture::Request(path);
  EXPECT_TRUE(Capture::HasPendingRequest());
  // The request was only queued; this single step both draws the frame and writes the file.
  FrameLoop::Step(scene, 1.0f / 60.0f);
  EXPECT_FALSE(Capture::HasPendingRequest());
  auto picture = Texture::LoadFile(path);
  ASSERT_NE(picture, nullptr) << "the folder is made and the PNG written";
  EXPECT_EQ(picture->width, kWidth);
  EXPECT_EQ(picture->height, kHeight);
  Color centre = picture->GetPixel(kWidth / 2, kHeight / 2);
  // Lighting scales the colour, so the test compares channels instead of expecting 0.9.
  EXPECT_GT(centre.g, centre.r * 2.0f);
}

TEST_F(CaptureFiles, WritePngAtAGivenSizeKeepsTheFrameInView) {
  AddCube("Cube", {0, 0, 0}, Solid(Color(0.9f, 0.1f, 0.1f)), 2.0f);
  auto path = folder / "small.png";
  ASSERT_TRUE(Capture::WritePng(scene, path, 64, 48));
  auto picture = Texture::LoadFile(path);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 64);
  EXPECT_GT(picture->GetPixel(32, 24).r, 0.3f);
  EXPECT_EQ(Screen::width(), kWidth) << "a capture of another size leaves the screen alone";
  // The camera's pixels follow the screen size, so a 64 x 48 size left behind would show here as
  // well.
  EXPECT_FLOAT_EQ(camera->pixelRect().width, static_cast<float>(kWidth));
}

TEST_F(CaptureFiles, ClearBackgroundStaysTransparentAroundOpaqueShapes) {
  camera->backgroundColor = Color::clear();  // icon pictures: only the shape is opaque
  AddCube("Cube", {0, 0, 0}, Solid(Color::white()), 2.0f);
  auto picture = Render();
  ASSERT_NE(picture, nullptr);
  EXPECT_FLOAT_EQ(picture->GetPixel(2, 2).a, 0.0f);
  EXPECT_FLOAT_EQ(picture->GetPixel(kWidth / 2, kHeight / 2).a, 1.0f);
}

TEST_F(CaptureFiles, ANewContextRebuildsEveryGpuCopy) {
  auto texture = std::make_shared<Texture>(2, 2, Color::white());
  auto material = Solid(Color(0.9f, 0.5f, 0.1f));
  material->texture = texture;
  AddCube("Cube", {0, 0, 0}, material, 2.0f);
  // The overlay brings in the shared sprite batch, so its GPU objects have to survive the change
  // of context along with the cube's mesh and texture.
  camera->AddOverlayDrawer([&](const Camera& drawing) {
    SpriteBatch& batch = SpriteBatch::Shared();
    batch.Begin(drawing);
    batch.DrawQuad(nullptr, {{-2, -1.6f, 1}, {0, 0}, Color::blue()}, {{-1.5f, -1.6f, 1}, {1, 0}, Color::blue()},
                   {{-1.5f, -1.1f, 1}, {1, 1}, Color::blue()}, {{-2, -1.1f, 1}, {0, 1}, Color::blue()});
    batch.End();
  });
  auto before = Render();
  ASSERT_NE(before, nullptr);
  // The renderer is told its context is gone; the next capture starts a fresh one.
  GraphicsContext::Detach();
  ASSERT_TRUE(OffscreenContext::MakeCurrent());
  auto after = Render();
  ASSERT_NE(after, nullptr);
  // Every byte must match: a GPU copy still tied to the old context would change or lose part of
  // the picture.
  EXPECT_EQ(before->pixels, after->pixels);
}

TEST_F(CaptureFiles, ImpossibleSizesAndPathsFailWithoutCrashing) {
  EXPECT_EQ(Capture::RenderScene(scene, 100000, 10), nullptr);
  auto fallback = Capture::RenderScene(scene, -3, 10);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->width, kWidth) << "no size given means the screen's size";
  // The folder has to exist first; otherwise the path would be free and a file could be written
  // there.
  std::filesystem::create_directories(folder);
  EXPECT_FALSE(Capture::WritePng(scene, folder, 16, 16)) << "a folder is no file";
}

}  // namespace
}  // namespace render_test
