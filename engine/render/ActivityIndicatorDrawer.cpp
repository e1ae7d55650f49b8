/*
 * Turns a time into the triangles of a ring of fading spokes and draws them in pixel coordinates.
 * Spokes does the computing and touches no GL, building each spoke with AddSpoke; Draw passes its
 * list to the shared sprite batch. No state is kept between frames: the time alone decides which
 * spoke is brightest.
 */
#include "engine/render/ActivityIndicatorDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Matrix4x4.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/device/ActivityIndicatorView.h"

namespace engine {
namespace {

// Sizes in pixels of a 960-pixel-high screen; other screens scale them by their height.
struct SpinnerSize {
  float inner;
  float outer;
  float thickness;
};
constexpr SpinnerSize kSmall{7.0f, 16.0f, 3.5f};
constexpr SpinnerSize kLarge{14.0f, 32.0f, 7.0f};
constexpr float kReferenceHeight = 960.0f;
constexpr float kFaintestAlpha = 0.15f;

// Appends a rectangle as two triangles that share the diagonal from innerLeft to outerRight, six
// vertices in all, which is what Spokes reserves for.
void AddSpoke(std::vector<SpriteBatch::Vertex>& out, Vector2 centre, float angle, const SpinnerSize& size, float scale,
              Color color) {
  Vector2 along(std::cos(angle), std::sin(angle));
  Vector2 across(-along.y, along.x);
  float half = size.thickness * scale * 0.5f;
  auto at = [&](float radius, float side) {
    Vector2 p = centre + along * (radius * scale) + across * (half * side);
    return SpriteBatch::Vertex{Vector3(p.x, p.y, 0.0f), Vector2(), color};
  };
  SpriteBatch::Vertex innerLeft = at(size.inner, -1.0f), innerRight = at(size.inner, 1.0f);
  SpriteBatch::Vertex outerLeft = at(size.outer, -1.0f), outerRight = at(size.outer, 1.0f);
  out.insert(out.end(), {innerLeft, outerLeft, outerRight, innerLeft, outerRight, innerRight});
}

}  // namespace

std::vector<SpriteBatch::Vertex> ActivityIndicatorDrawer::Spokes(float seconds, int width, int height) {
  std::vector<SpriteBatch::Vertex> vertices;
  if (!ActivityIndicator::isRunning() || width <= 0 || height <= 0) return vertices;
  const SpinnerSize& size = ActivityIndicator::style() == ActivityIndicator::Style::Small ? kSmall : kLarge;
  // Never shrinks: a height of 480 keeps scale 1, while 1920 gives 2 and a large spinner of 64
  // pixels radius.
  float scale = std::max(1.0f, static_cast<float>(height) / kReferenceHeight);
  Vector2 centre(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
  // At 1.55 s, 18 whole steps have passed, and 18 % 12 puts the head at spoke 6. Negative times
  // count as 0.
  int head = static_cast<int>(std::floor(std::max(0.0f, seconds) / kStepSeconds)) % kSpokes;
  vertices.reserve(kSpokes * 6);
  for (int spoke = 0; spoke < kSpokes; ++spoke) {
    // Clockwise from twelve o'clock; the head is brightest, the spokes behind it fade.
    float angle = MathUtil::PI * 0.5f - static_cast<float>(spoke) * (2.0f * MathUtil::PI / kSpokes);
    // Adding kSpokes keeps the remainder from going negative: head 2 and spoke 5 give 9 steps
    // behind, hence an alpha of about 0.30. The spoke just ahead of the head is 11 behind and gets
    // the faintest, 0.15.
    int behind = (head - spoke + kSpokes) % kSpokes;
    float alpha = 1.0f - (1.0f - kFaintestAlpha) * static_cast<float>(behind) / (kSpokes - 1);
    AddSpoke(vertices, centre, angle, size, scale, Color(1.0f, 1.0f, 1.0f, alpha));
  }
  return vertices;
}

void ActivityIndicatorDrawer::Draw(float seconds, int width, int height) {
  if (!ActivityIndicatorView::IsDrawnInFrame()) return;
  std::vector<SpriteBatch::Vertex> spokes = Spokes(seconds, width, height);
  if (spokes.empty()) return;
  SpriteBatch& batch = SpriteBatch::Shared();
  batch.Begin(Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f));
  batch.DrawTriangles(nullptr, spokes);
  batch.End();
}

}  // namespace engine
