#include "tools/bake/DieIcons.h"

#include <algorithm>
#include <string>

#include "menu/DiceCapturePoses.h"
#include "tools/bake/DieIconRenderer.h"

namespace {

// The face shown to the viewer: the highest number, or the marks that say what the
// die is (00 on the tens die); the four-sided die stands on a face with 4 on top.
int ShownFace(DieKind kind, Marking marking) {
  switch (kind) {
    case DieKind::d4: return 1;
    case DieKind::d6: return marking == Marking::dots ? 5 : 6;
    case DieKind::d10: return marking == Marking::x10 ? 10 : 8;
    default: return DieKinds::FaceCount(kind);
  }
}

constexpr double kIconTiltX = -0.33;
constexpr double kIconTiltY = 0.42;
// The outline is the die in the pose the icon capture tool pictures it in; its front face
// is lit to full white so that tinting keeps the colour.
constexpr double kOutlineExposure = 1.3;

Mat3 OutlinePose(const std::string& kind) {
  for (const DiceCapturePoses::Pose& pose : DiceCapturePoses::kPoses) {
    if (kind == pose.kind) return DieIconRenderer::EulerPose(pose.x, pose.y, pose.z);
  }
  return DieIconRenderer::EulerPose(0.0, 0.0, 0.0);
}
// Clear bodies are drawn a little denser than in the scene: over a flat panel there is
// nothing behind them to see.
constexpr double kClearIconAlpha = 0.3;

}  // namespace

void DieIcons::Draw(const DieModel& model, const FaceTextureBaker& faces, const std::map<Marking, Canvas>& marks,
                    std::vector<Sprite>& sprites) {
  const DieIconRenderer renderer(model);
  const std::string kind(DieKinds::Name(model.kind()));
  for (Marking marking : Looks::Markings(model.kind())) {
    const int shown = ShownFace(model.kind(), marking);
    // Numerals upright; pips and the corner numbers of the four-sided die have no turn.
    const double turn =
        marking == Marking::dots || DieKinds::ReadAtVertex(model.kind()) ? 0.0 : faces.PlaceNumber(model, shown - 1, marking).turn;
    const Mat3 pose = renderer.FacePose(shown, kIconTiltX, kIconTiltY, turn);
    for (bool clear : {false, true}) {
      for (const DieColour& colour : Looks::Colours()) {
        Sprite sprite{kind + (clear ? "dia" : "normal") + std::string(colour.name) + std::string(Looks::Name(marking)),
                      Canvas(kIconSize, kIconSize), {0, 0, 0, 0}};
        DieIconRenderer::Look look;
        look.body = clear ? colour.clearBody.WithAlpha(std::min(1.0, colour.clearBody.a + kClearIconAlpha)) : colour.opaqueBody;
        look.ink = Looks::InkColour(colour.ink);
        look.marks = &marks.at(marking);
        renderer.Render(sprite.picture, 0, 0, kIconSize, pose, look);
        sprites.push_back(std::move(sprite));
      }
    }
  }
  Sprite outline{kind + "normalwhitenone", Canvas(kOutlineSize, kOutlineSize), {0, 0, 0, 0}};
  DieIconRenderer::Look blank;
  blank.body = {1, 1, 1, 1};
  blank.ink = {1, 1, 1, 1};
  blank.exposure = kOutlineExposure;
  renderer.Render(outline.picture, 0, 0, kOutlineSize, OutlinePose(kind), blank);
  sprites.push_back(std::move(outline));
}
