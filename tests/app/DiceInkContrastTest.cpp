// The marks of every die read against its body, in every colour and finish, as the program
// draws its table. Ink and body are told apart by a second picture of the same table in which
// each die shows only where its near-side ink lies (white ink on a black body, unlit); both
// are measured on the face that looks most towards the eye (on the four-sided die, the best of
// its faces towards the eye), away from its edges. Strips of the dice are kept in
// test-pictures/ink-KIND-FINISH-MARKING.png for a person to look at.
//
// The figures: the median luminance of the ink and of the body, their contrast ratio
// ((lighter + 0.05) / (darker + 0.05), as for text on a screen), and on clear dice the same
// ratio between the body where the far side's marks show through it and the body clear of
// them (a third picture draws the far side's ink alone): the ghosts that clutter the face.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalog/DiceData.h"
#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceData.h"
#include "dice/DiceMain.h"
#include "dice/DiceResultMark.h"
#include "dice/Die.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Texture.h"
#include "tests/app/ScriptRunFixture.h"

namespace {

using engine::Color;
using engine::Texture;
using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Pixels this close to a face's edge (its rim light and bevel) or to ink (its keyline and
// soft edge) count as neither ink nor body.
constexpr int kClearance = 3;

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float Luminance(const Color& c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

float Median(std::vector<float> values) {
  if (values.empty()) return 0.0f;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

float Ratio(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

struct Reading {
  std::string look;
  float ink = 0.0f;
  float body = 0.0f;
  float ratio = 0.0f;
  float ghost = 1.0f;  // 1: the far side's marks do not show
  std::size_t inkPixels = 0;
  std::size_t bodyPixels = 0;
  std::size_t ghostPixels = 0;
};

enum class Side { Near, Far };

// A pixel box on the picture.
struct Box {
  int x0, y0, x1, y1;  // inclusive
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  float ab = Cross(a, b, p), bc = Cross(b, c, p), ca = Cross(c, a, p);
  return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

// A copy of a marks texture with white ink, its coverage kept.
std::shared_ptr<Texture> WhiteInk(const Texture& marks) {
  auto white = std::make_shared<Texture>(marks);
  for (std::size_t i = 0; i + 3 < white->pixels.size(); i += 4) white->pixels[i] = white->pixels[i + 1] = white->pixels[i + 2] = 255;
  white->Apply();
  return white;
}

// Text on a screen asks for 3:1 when large and 4.5:1 when small; every look but the four-sided
// die's measured 4.6 or more here (the marks of opaque green dice 3.3 and of clear white and
// yellow ones 2.7 before they were mended). The four-sided die's faces lean away from the key
// light, so the best of them is lit by half on some turns: 2.9 for its green dice.
float MinimumRatio(const DiceResourceData& entry) { return entry.type == DiceResourceData::TYPE::d4 ? 2.5f : 4.0f; }

// The far side's marks are a trace, a fraction of what the near ones are: 1.0 to 1.24 here,
// the dark traces on white and yellow bodies at most 1.08 (1.18 when they were as strong as the
// light ones, where they stood out more than those do on the darker bodies).
constexpr float kMaximumGhost = 1.4f;

class DiceInkContrastTest : public ScriptRunFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ScriptRunFixture::SetUp();
    if (!engine::OffscreenContext::MakeCurrent()) GTEST_SKIP() << "no offscreen GL: " << engine::OffscreenContext::lastError();
  }

  // The table with six dice of one kind and finish, one of each colour, at rest.
  void StartTable(const std::string& kindAndFinish, const std::string& marking) {
    std::string set;
    for (const char* colour : {"white", "red", "yellow", "green", "blue", "black"}) {
      set += (set.empty() ? "" : ",") + kindAndFinish + ":" + colour + ":" + marking;
    }
    ASSERT_EQ(RunKeepingScene("until roll-ended\n", {"--set", set, "--screen", std::to_string(kWidth) + "x" + std::to_string(kHeight)}), 0)
        << err.str();
    main = keptProgram->scene()->FindObjectOfType<DiceMain>();
    ASSERT_NE(main, nullptr);
    tableCamera = main->resultMark->camera3D.get();
    ASSERT_NE(tableCamera, nullptr);
  }

  // The table camera's picture alone, without the interface over it.
  std::shared_ptr<Texture> TablePicture() {
    std::vector<engine::Camera*> others;
    for (engine::Camera* camera : engine::Camera::allCameras(*keptProgram->scene())) {
      if (camera != tableCamera) others.push_back(camera);
    }
    for (engine::Camera* camera : others) camera->SetEnabled(false);
    auto picture = engine::Capture::RenderScene(*keptProgram->scene(), kWidth, kHeight);
    for (engine::Camera* camera : others) camera->SetEnabled(true);
    return picture;
  }

  // The same picture with every die drawn as the ink of one side in white over black, unlit:
  // the near side as the eye sees it, or the far side, whose faces a copy of the mesh turned
  // inside out shows where they lie behind the near ones.
  std::shared_ptr<Texture> InkPicture(Side side) {
    struct Kept {
      engine::MeshRenderer* renderer;
      std::vector<std::shared_ptr<engine::Material>> materials;
      std::shared_ptr<engine::Mesh> mesh;
    };
    std::vector<Kept> kept;
    auto black = std::make_shared<engine::Material>("unlit", Color::black());
    for (const auto& data : main->CurrentDice().DiceList()) {
      auto* renderer = data->GetDie()->gameObject().GetComponent<engine::MeshRenderer>();
      kept.push_back({renderer, renderer->materials, renderer->mesh});
      const auto& marks = renderer->materials.back()->texture;  // the body's texture, or the clear die's markings
      auto ink = std::make_shared<engine::Material>("unlit", Color::white());
      ink->texture = marks ? WhiteInk(*marks) : nullptr;
      renderer->materials = {black, ink};
      if (side == Side::Far) {
        auto insideOut = std::make_shared<engine::Mesh>(*renderer->mesh);
        for (std::size_t i = 0; i + 2 < insideOut->indices.size(); i += 3) std::swap(insideOut->indices[i + 1], insideOut->indices[i + 2]);
        insideOut->Apply();
        renderer->mesh = insideOut;
      }
    }
    auto picture = TablePicture();
    for (Kept& die : kept) {
      die.renderer->materials = die.materials;
      die.renderer->mesh = die.mesh;
    }
    return picture;
  }

  // The faces a player reads, each as its triangles on screen: the face that looks most
  // towards the camera; on the four-sided die, whose top number stands on every face that
  // meets at the top, each face turned towards the camera.
  std::vector<std::vector<std::array<Vector2, 3>>> ReadFaces(const DiceData& data) const {
    const Die& die = *data.GetDie();
    const engine::Mesh& mesh = *die.gameObject().GetComponent<engine::MeshRenderer>()->mesh;
    const engine::Transform& transform = die.transform();
    Vector3 towardsEye = transform.InverseTransformDirection(tableCamera->transform().position() - transform.position()).normalized();
    auto normalOf = [&](std::size_t i) {
      Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]], c = mesh.positions[mesh.indices[i + 2]];
      return Vector3::Cross(b - a, c - a).normalized();
    };
    std::vector<Vector3> normals;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      Vector3 n = normalOf(i);
      if (std::none_of(normals.begin(), normals.end(), [&](Vector3 m) { return Vector3::Dot(m, n) > 0.995f; })) normals.push_back(n);
    }
    std::sort(normals.begin(), normals.end(),
              [&](Vector3 a, Vector3 b) { return Vector3::Dot(a, towardsEye) > Vector3::Dot(b, towardsEye); });
    bool atVertex = data.ResourceData().type == DiceResourceData::TYPE::d4;
    std::vector<std::vector<std::array<Vector2, 3>>> faces;
    for (Vector3 normal : normals) {
      if (!faces.empty() && (!atVertex || Vector3::Dot(normal, towardsEye) < 0.2f)) break;
      auto& face = faces.emplace_back();
      for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (Vector3::Dot(normalOf(i), normal) < 0.995f) continue;
        std::array<Vector2, 3> screen;
        for (int k = 0; k < 3; ++k) {
          Vector3 at = tableCamera->WorldToScreenPoint(transform.TransformPoint(mesh.positions[mesh.indices[i + k]]));
          screen[k] = {at.x, at.y};
        }
        face.push_back(screen);
      }
    }
    return faces;
  }

  // The reading of the face that reads best; the far side's ink only where it shows.
  Reading Measure(const DiceData& data, const Texture& picture, const Texture& ink, const Texture* farInk,
                  const std::string& look) const {
    Reading best{look};
    for (const auto& face : ReadFaces(data)) {
      Reading reading = MeasureFace(face, picture, ink, farInk, look);
      if (reading.inkPixels > 0 && reading.ratio > best.ratio) best = reading;
    }
    return best;
  }

  Reading MeasureFace(const std::vector<std::array<Vector2, 3>>& face, const Texture& picture, const Texture& ink,
                      const Texture* farInk, const std::string& look) const {
    Box box{kWidth, kHeight, -1, -1};
    for (const auto& triangle : face) {
      for (Vector2 p : triangle) {
        box.x0 = std::min(box.x0, static_cast<int>(std::floor(p.x)));
        box.y0 = std::min(box.y0, static_cast<int>(std::floor(p.y)));
        box.x1 = std::max(box.x1, static_cast<int>(std::ceil(p.x)));
        box.y1 = std::max(box.y1, static_cast<int>(std::ceil(p.y)));
      }
    }
    box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, kWidth - 1), std::min(box.y1, kHeight - 1)};
    Reading reading{look};
    if (box.x1 < box.x0 || box.y1 < box.y0) return reading;
    auto at = [&](int x, int y) { return static_cast<std::size_t>((y - box.y0) * box.width() + (x - box.x0)); };
    std::vector<char> onFace(static_cast<std::size_t>(box.width() * box.height()), 0);
    for (int y = box.y0; y <= box.y1; ++y) {
      for (int x = box.x0; x <= box.x1; ++x) {
        Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        for (const auto& t : face) onFace[at(x, y)] |= InTriangle(p, t[0], t[1], t[2]) ? 1 : 0;
      }
    }
    // Within the clearance of a face edge or of ink: neither.
    auto clearOfEdges = [&](int x, int y, bool& nearInk, bool& nearGhost) {
      nearInk = nearGhost = false;
      for (int dy = -kClearance; dy <= kClearance; ++dy) {
        for (int dx = -kClearance; dx <= kClearance; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < box.x0 || nx > box.x1 || ny < box.y0 || ny > box.y1 || !onFace[at(nx, ny)]) return false;
          nearInk = nearInk || ink.GetPixel(nx, ny).r > 0.03f;
          nearGhost = nearGhost || (farInk && farInk->GetPixel(nx, ny).r > 0.03f);
        }
      }
      return true;
    };
    std::vector<float> inkValues, bodyValues, ghostValues, clearValues;
    for (int y = box.y0; y <= box.y1; ++y) {
      for (int x = box.x0; x <= box.x1; ++x) {
        bool nearInk = false, nearGhost = false;
        if (!onFace[at(x, y)] || !clearOfEdges(x, y, nearInk, nearGhost)) continue;
        float value = Luminance(picture.GetPixel(x, y));
        if (ink.GetPixel(x, y).r >= 0.9f) inkValues.push_back(value);
        if (nearInk) continue;
        bodyValues.push_back(value);
        if (farInk && farInk->GetPixel(x, y).r >= 0.9f) ghostValues.push_back(value);
        else if (!nearGhost) clearValues.push_back(value);
      }
    }
    reading.inkPixels = inkValues.size();
    reading.bodyPixels = bodyValues.size();
    reading.ink = Median(inkValues);
    reading.body = Median(bodyValues);
    reading.ratio = Ratio(reading.ink, reading.body);
    reading.ghostPixels = ghostValues.size();
    if (!ghostValues.empty() && !clearValues.empty()) reading.ghost = Ratio(Median(ghostValues), Median(clearValues));
    return reading;
  }

  // A strip of the dice as the table shows them, for a person to look at.
  void KeepStrip(const Texture& picture, const std::string& name) const {
    constexpr int kCell = 320;
    const auto& dice = main->CurrentDice().DiceList();
    Texture strip(kCell * static_cast<int>(dice.size()), kCell);
    for (std::size_t i = 0; i < dice.size(); ++i) {
      Vector3 centre = tableCamera->WorldToScreenPoint(dice[i]->GetDie()->transform().position());
      for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
          strip.SetPixel(static_cast<int>(i) * kCell + x, y,
                         picture.GetPixel(static_cast<int>(centre.x) - kCell / 2 + x, static_cast<int>(centre.y) - kCell / 2 + y));
        }
      }
    }
    strip.WritePng(std::filesystem::path("test-pictures") / ("ink-" + name + ".png"));
  }

  DiceMain* main = nullptr;
  engine::Camera* tableCamera = nullptr;
};

TEST_P(DiceInkContrastTest, MarksStandOutFromEveryBody) {
  std::string group = GetParam();  // KIND:FINISH:MARKING
  std::size_t last = group.rfind(':');
  StartTable(group.substr(0, last), group.substr(last + 1));
  if (HasFatalFailure()) return;
  auto picture = TablePicture();
  auto ink = InkPicture(Side::Near);
  auto farInk = InkPicture(Side::Far);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(ink, nullptr);
  ASSERT_NE(farInk, nullptr);
  std::string name = group;
  std::replace(name.begin(), name.end(), ':', '-');
  KeepStrip(*picture, name);
  for (const auto& data : main->CurrentDice().DiceList()) {
    const DiceResourceData& entry = data->ResourceData();
    std::string look = group + " " + std::string(ToString(entry.color));
    bool clear = entry.matType == DiceResourceData::MAT_TYPE::dia;
    Reading reading = Measure(*data, *picture, *ink, clear ? farInk.get() : nullptr, look);
    std::printf("%-28s ink %.3f body %.3f ratio %5.2f ghost %4.2f  (%zu ink, %zu body px)\n", look.c_str(), reading.ink,
                reading.body, reading.ratio, reading.ghost, reading.inkPixels, reading.bodyPixels);
    ASSERT_GE(reading.inkPixels, 20u) << look << ": the measure found no ink on the face towards the eye";
    ASSERT_GE(reading.bodyPixels, 40u) << look << ": the measure found no body around the ink";
    EXPECT_GE(reading.ratio, MinimumRatio(entry)) << look;
    if (!clear) continue;
    ASSERT_GE(reading.ghostPixels, 20u) << look << ": the measure found no far side behind the face";
    EXPECT_LE(reading.ghost, kMaximumGhost) << look;
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, DiceInkContrastTest,
                         ::testing::Values("d6:normal:number", "d6:dia:number", "d6:normal:dots", "d6:dia:dots",
                                           "d20:normal:number", "d20:dia:number", "d8:normal:number", "d8:dia:number",
                                           "d10:normal:number", "d10:dia:number", "d10:normal:x10", "d10:dia:x10",
                                           "d12:normal:number", "d12:dia:number", "d4:normal:number", "d4:dia:number"),
                         [](const auto& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), ':', '_');
                           return name;
                         });

}  // namespace
