/*
 * Renders a two-line label with Japanese text to an offscreen picture and checks by counting
 * bright pixels that the text was really drawn. The label lays itself out during a scene step,
 * then the scene is captured at 640 by 960 and saved as a PNG. The pixel regions are derived from
 * the label's measured size.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Capture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/LabelWidget.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

// Counts bright pixels inside a pixel rectangle of the picture.
int BrightPixels(const engine::Texture& picture, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    // The upper bounds are exclusive, and red alone is enough to tell light text from the black
    // background.
    for (int x = x0; x < x1; ++x) count += picture.GetPixel(x, y).r > 0.5f;
  }
  return count;
}

TEST(JapaneseLabelRenderTest, OffscreenPictureShowsTheLabel) {
  UiTestScene ui;
  engine::Renderer::Install(ui.scene);
  ui.camera().clearFlags = engine::CameraClearFlags::SolidColor;
  ui.camera().backgroundColor = engine::Color::black();
  auto* label = ui.Add("Label", engine::Vector3(0, 200, 0)).AddComponent<engine::LabelWidget>();
  label->fontSize = 48;
  label->SetText("サイコロを振ろう！\n2D6 +1D20");
  ui.Step();

  auto picture = engine::Capture::RenderScene(ui.scene, 640, 960);
  // This has to come before the picture is dereferenced, since the capture is empty when no
  // context can be made.
  if (!picture) GTEST_SKIP() << "no GL context on this machine";
  std::filesystem::path out = std::filesystem::path(std::getenv("DICE_BINARY_DIR") ? std::getenv("DICE_BINARY_DIR") : ".") /
                              "test-output/japanese-label.png";
  std::filesystem::create_directories(out.parent_path());
  picture->WritePng(out);

  // The two lines sit around y = 680 (screen centre 480 + 200): ink there, none far below.
  int top = 480 + 200 + static_cast<int>(label->height / 2);
  int bottom = 480 + 200 - static_cast<int>(label->height / 2);
  int left = 320 - static_cast<int>(label->width / 2);
  int right = 320 + static_cast<int>(label->width / 2);
  int inLabel = BrightPixels(*picture, left, bottom, right, top);
  EXPECT_GT(inLabel, 2000);
  EXPECT_EQ(BrightPixels(*picture, 0, 0, 640, 400), 0);
  // The first line (Japanese) is inked across most of its width.
  int firstLineTop = top;
  // Half the label's height is one of its two lines, so this band holds the Japanese line alone.
  int firstLineBottom = top - static_cast<int>(label->height / 2);
  EXPECT_GT(BrightPixels(*picture, left, firstLineBottom, left + static_cast<int>(label->width / 3), firstLineTop), 300);
  EXPECT_GT(BrightPixels(*picture, right - static_cast<int>(label->width / 3), firstLineBottom, right, firstLineTop), 300);
}

}  // namespace
