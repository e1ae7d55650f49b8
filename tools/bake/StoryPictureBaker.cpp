/*
 * Paints each picture in layers from back to front, so the order of the fills decides what hides
 * what: sky, stars, land and then the figures, or back hair, clothes, skin, front hair and then
 * the features. Coordinates are pixels with y growing downwards. Random details come from noise
 * sources with fixed seeds, so the same numbers are drawn on each run. Paint builds the whole set
 * in memory, and Bake encodes it as PNG and hands it to the output tree.
 */
#include "tools/bake/StoryPictureBaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/bake/Shapes.h"
#include "tools/bake/SoundSynth.h"

namespace {

using Point = Shapes::Point;
using SoundSynth::Noise;

// Held as doubles so that the arithmetic on them below is never integer division.
constexpr double kW = StoryPictureBaker::kBackgroundWidth;
constexpr double kH = StoryPictureBaker::kBackgroundHeight;

// The clamp lets callers pass any t: in Sky, rows below the horizon give t above 1 and keep the
// plain horizon colour.
Rgba Mix(Rgba a, Rgba b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Takes the whole canvas as the box, so a caller need not work out the bounds of its shape; small
// shapes elsewhere pass a tight box by hand, which must then leave room for the whole shape.
void FillAll(Canvas& canvas, const Canvas::Coverage& shape, Rgba colour) {
  canvas.Fill(0, 0, canvas.width(), canvas.height(), shape, colour);
}

// A sky darkening upwards from `horizon` (colour at y = horizonY) to `top`.
void Sky(Canvas& canvas, Rgba top, Rgba horizon, double horizonY) {
  canvas.Shade(0, 0, kW, kH, [=](double, double y) { return Mix(top, horizon, y / horizonY); });
}

void Stars(Canvas& canvas, int count, double bottom, std::uint64_t seed) {
  // The order and number of draws per star are part of the picture: one more draw in the loop
  // would shift the values of all later stars.
  Noise noise(seed);
  for (int i = 0; i < count; ++i) {
    const double x = noise.Range(0, kW), y = noise.Range(0, bottom), r = noise.Range(0.7, 2.2);
    const double light = noise.Range(0.5, 1.0);
    // The box reaches 3 pixels each way, enough for the largest radius of 2.2 and its soft edge.
    canvas.Fill(x - 3, y - 3, x + 3, y + 3, Shapes::Disc(x, y, r), {light, light, 0.95, noise.Range(0.5, 1.0)});
  }
}

// A wavy silhouette: everything below the line through `heights` (evenly spaced over the
// width, joined straight).
Canvas::Coverage Skyline(std::vector<double> heights) {
  // The outline starts and ends one pixel below the canvas, which keeps its bottom edge out of
  // sight. At least two heights are needed, as the spacing divides by their count less one: 11
  // heights stand 128 pixels apart, 9 stand 160 apart.
  std::vector<Point> points{{0, kH + 1}};
  for (std::size_t i = 0; i < heights.size(); ++i) points.push_back({kW * i / (heights.size() - 1), heights[i]});
  points.push_back({kW, kH + 1});
  return Shapes::Polygon(std::move(points));
}

// A streak of light fading from its head to nothing at its tail.
void Streak(Canvas& canvas, Point head, Point tail, double width, double brightness) {
  const double x0 = std::min(head.x, tail.x) - width, x1 = std::max(head.x, tail.x) + width;
  const double y0 = std::min(head.y, tail.y) - width, y1 = std::max(head.y, tail.y) + width;
  canvas.Shade(x0, y0, x1, y1, [=](double x, double y) {
    const double dx = tail.x - head.x, dy = tail.y - head.y;
    // The nearest point on the line from head to tail, as a fraction: 0 at the head, 1 at the
    // tail. Head and tail must differ, or this divides zero by zero.
    const double t = std::clamp(((x - head.x) * dx + (y - head.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double distance = std::hypot(x - (head.x + t * dx), y - (head.y + t * dy));
    // The streak narrows to a fifth of its width at the tail: a width of 7 is 4.2 halfway along
    // and 1.4 at the end.
    const double core = std::max(0.0, 1.0 - distance / (width * (1.0 - 0.8 * t)));
    return Rgba{1.0, 0.97, 0.85, brightness * core * (1.0 - t)};
  });
}

Canvas Veranda() {
  Canvas canvas(kW, kH);
  Sky(canvas, {0.02, 0.03, 0.10, 1}, {0.12, 0.15, 0.32, 1}, 640);
  // Star centres stop at 560, the height of the highest point of the hills filled in below.
  Stars(canvas, 170, 560, 71);
  const Rgba moon{0.98, 0.95, 0.78, 1};
  // Cutting a slightly smaller disc, shifted up and to the right, out of the moon leaves a
  // crescent lit from the lower left.
  FillAll(canvas, Shapes::Cut(Shapes::Disc(960, 190, 62), Shapes::Disc(985, 172, 56)), moon);
  FillAll(canvas, Skyline({610, 585, 600, 570, 590, 560, 595, 575, 600, 580, 605}), {0.03, 0.07, 0.06, 1});
  const Rgba wood{0.40, 0.25, 0.14, 1}, darkWood{0.16, 0.09, 0.05, 1};
  canvas.Fill(0, 690, kW, kH, Shapes::Polygon({{0, 720}, {kW, 720}, {kW, kH}, {0, kH}}), wood);
  // The gaps between the floor boards, at y = 760, 812, 864 and 916.
  for (double y = 760; y < kH; y += 52) canvas.Fill(0, y - 2, kW, y + 2, Shapes::RoundedBox(0, y - 1.5, kW, y + 1.5, 0), darkWood);
  canvas.Fill(0, 700, kW, 740, Shapes::RoundedBox(0, 705, kW, 728, 0), {0.30, 0.18, 0.10, 1});
  canvas.Fill(0, 0, kW, 110, Shapes::Polygon({{0, 0}, {kW, 0}, {kW, 70}, {0, 95}}), darkWood);
  // The posts start at 60, above the lower edge of the roof (95 at the left, 70 at the right), and
  // share its colour, so their rounded tops vanish into it.
  for (double x : {110.0, 1130.0}) canvas.Fill(x, 0, x + 54, kH, Shapes::RoundedBox(x, 60, x + 54, 720, 4), darkWood);
  // The wind chime under the eaves: a string, the glass bell, its clapper and paper strip.
  canvas.Fill(630, 80, 650, 200, Shapes::Segment({640, 84}, {640, 160}, 2.5), {0.85, 0.85, 0.8, 1});
  // Cutting away everything below the centre of the disc leaves a dome from y = 160, where the
  // string ends, to 200.
  canvas.Fill(590, 140, 690, 210, Shapes::Cut(Shapes::Disc(640, 200, 40), Shapes::RoundedBox(580, 200, 700, 260, 0)),
              {0.70, 0.88, 1.0, 0.8});
  canvas.Fill(620, 170, 660, 205, Shapes::Ellipse(640, 186, 14, 9), {0.95, 0.35, 0.35, 0.9});
  canvas.Fill(636, 195, 644, 240, Shapes::Segment({640, 200}, {640, 236}, 2), {0.85, 0.85, 0.8, 1});
  canvas.Fill(620, 230, 660, 330, Shapes::RoundedBox(624, 236, 656, 326, 3), {0.96, 0.93, 0.86, 1});
  canvas.Fill(620, 250, 660, 270, Shapes::RoundedBox(624, 254, 656, 262, 0), {0.85, 0.25, 0.30, 1});
  return canvas;
}

Canvas Hill() {
  Canvas canvas(kW, kH);
  Sky(canvas, {0.01, 0.02, 0.07, 1}, {0.10, 0.12, 0.30, 1}, 660);
  // The milky way: a soft band across the sky, uneven along its length.
  canvas.Shade(0, 0, kW, 640, [](double x, double y) {
    // Distance from the line y = 520 - 0.42x, which climbs from the left edge to the top near x =
    // 1238. The alpha follows a bell curve over it: 70 pixels away it has dropped to about 0.61 of
    // its value on the line.
    const double distance = std::abs((y - 520) + 0.42 * (x - 0) - 0) / std::hypot(1.0, 0.42) - 0;
    const double ripple = 0.6 + 0.4 * std::sin(x * 0.013) * std::sin(x * 0.007 + y * 0.01);
    return Rgba{0.75, 0.78, 0.95, 0.22 * ripple * std::exp(-distance * distance / (2 * 70.0 * 70.0))};
  });
  Stars(canvas, 320, 640, 72);
  // No height here is below 640, so this far ridge hides the straight lower end of the milky way's
  // box.
  FillAll(canvas, Skyline({640, 600, 620, 585, 610, 630, 600, 615, 640}), {0.05, 0.06, 0.13, 1});
  Noise noise(73);
  for (int i = 0; i < 160; ++i) {
    // The town's lights lie between the far ridge, already painted, and the near hill, painted
    // next; the hill covers those that fall behind its crest.
    const double x = noise.Range(0, kW), y = noise.Range(645, 735), r = noise.Range(1.0, 2.6);
    canvas.Fill(x - 4, y - 4, x + 4, y + 4, Shapes::Disc(x, y, r), {1.0, noise.Range(0.7, 0.9), 0.45, noise.Range(0.6, 1.0)});
  }
  FillAll(canvas, Skyline({800, 770, 745, 730, 722, 725, 735, 750, 760}), {0.03, 0.09, 0.05, 1});
  // A lone tree and the telescope on its tripod.
  const Rgba shadow{0.01, 0.03, 0.02, 1};
  canvas.Fill(1000, 560, 1040, 740, Shapes::RoundedBox(1010, 600, 1030, 740, 4), shadow);
  FillAll(canvas, Shapes::Union({Shapes::Disc(1020, 560, 70), Shapes::Disc(975, 600, 50), Shapes::Disc(1070, 600, 52)}), shadow);
  // The feet end below the crest of the hill at their x, so the legs stand on its slope and not in
  // the air.
  for (Point foot : {Point{380, 760}, Point{430, 770}, Point{410, 745}})
    canvas.Fill(360, 640, 450, 780, Shapes::Segment({405, 680}, foot, 4), shadow);
  canvas.Fill(330, 610, 480, 700, Shapes::Segment({350, 700}, {460, 630}, 16), shadow);
  return canvas;
}

Canvas Meteor() {
  Canvas canvas(kW, kH);
  Sky(canvas, {0.03, 0.03, 0.14, 1}, {0.32, 0.14, 0.38, 1}, 760);
  Stars(canvas, 420, 760, 74);
  // A source of its own, apart from the one in Stars, so that changing the number of stars leaves
  // the meteors where they are.
  Noise noise(75);
  for (int i = 0; i < 9; ++i) {
    const Point head{noise.Range(250, 1250), noise.Range(60, 520)};
    const double length = noise.Range(120, 260);
    // Each tail lies up and to the right of its head at the same slope, so the meteors fall in
    // parallel. A tail can end outside the picture: a head at x = 1250 with a length of 260
    // reaches 1510.
    Streak(canvas, head, {head.x + length, head.y - length * 0.55}, noise.Range(2.0, 3.5), noise.Range(0.6, 0.9));
  }
  Streak(canvas, {420, 470}, {980, 130}, 7.0, 1.0);
  // The disc is wider than the streak's 7 pixels at this point and gives the great meteor a bright
  // head.
  canvas.Fill(380, 430, 460, 510, Shapes::Disc(420, 470, 12), {1.0, 1.0, 0.9, 0.9});
  FillAll(canvas, Skyline({850, 820, 800, 790, 795, 805, 820, 840, 860}), {0.01, 0.01, 0.03, 1});
  // Three friends seen from behind, sitting side by side on the hill.
  const Rgba figure{0.0, 0.0, 0.02, 1};
  for (auto [x, head] : {std::pair{540.0, 30.0}, std::pair{640.0, 33.0}, std::pair{745.0, 29.0}}) {
    // The head's lowest point is at 742 and the body starts at 738, so the two overlap without a
    // gap. The bodies are 96 wide and stand 100 and 105 apart, which keeps the three outlines
    // separate.
    FillAll(canvas, Shapes::Disc(x, 742 - head, head), figure);
    FillAll(canvas, Shapes::RoundedBox(x - 48, 738, x + 48, 860, 36), figure);
  }
  return canvas;
}

// What differs between the two characters.
struct Look {
  // The hair colour also paints the eyebrows.
  Rgba hair, clothes, trim, iris;
  bool longHair;
};

// A new face needs a case in Mouth, which otherwise draws nothing; Eyes would give it the open
// eyes of Normal.
enum class Face { Normal, Smile, Sad };

const Rgba kSkin{0.99, 0.88, 0.79, 1};
const Rgba kLine{0.22, 0.13, 0.12, 1};

void Eyes(Canvas& canvas, const Look& look, Face face) {
  for (double x : {185.0, 295.0}) {
    // Points towards the middle of the face, x = 240: 1 for the left eye and -1 for the right, so
    // one expression draws both brows as mirror images.
    const double inward = x < 240 ? 1.0 : -1.0;
    if (face == Face::Smile) {
      // Only the upper half of the ring is left: an eye closed in a smile.
      FillAll(canvas, Shapes::Cut(Shapes::Ring(x, 300, 20, 6), Shapes::RoundedBox(x - 30, 300, x + 30, 340, 0)), kLine);
    } else {
      const double height = face == Face::Sad ? 22.0 : 26.0;
      FillAll(canvas, Shapes::Ellipse(x, 295, 18, height), kLine);
      // The iris sits 4 pixels lower than the dark ellipse and is 6 less tall, which leaves a 10
      // pixel lid above it and a 2 pixel line below, for either height.
      FillAll(canvas, Shapes::Ellipse(x, 299, 13, height - 6), look.iris);
      // Not mirrored: the highlight is on the left in both eyes, as from one light.
      FillAll(canvas, Shapes::Disc(x - 5, 286, 5), {1, 1, 1, 1});
    }
    const double browSlope = face == Face::Sad ? -10.0 : 3.0;
    FillAll(canvas, Shapes::Segment({x - 20 * inward, 252 + browSlope}, {x + 20 * inward, 252 - browSlope}, 5), look.hair);
  }
}

void Mouth(Canvas& canvas, Face face) {
  switch (face) {
    case Face::Normal:
      FillAll(canvas, Shapes::Segment({228, 368}, {252, 368}, 4), kLine);
      break;
    case Face::Smile:
      // The lower half of a disc, an open mouth; the cheeks after it are mostly transparent, so
      // the skin shows through.
      FillAll(canvas, Shapes::Cut(Shapes::Disc(240, 358, 20), Shapes::RoundedBox(210, 330, 270, 358, 0)), {0.75, 0.25, 0.28, 1});
      for (double x : {178.0, 302.0}) FillAll(canvas, Shapes::Ellipse(x, 335, 22, 11), {1.0, 0.55, 0.55, 0.4});
      break;
    case Face::Sad:
      // The cut starts 6 pixels above the centre of the ring and leaves a short arch with its ends
      // down.
      FillAll(canvas, Shapes::Cut(Shapes::Ring(240, 386, 16, 4), Shapes::RoundedBox(215, 380, 265, 410, 0)), kLine);
      break;
  }
}

Canvas Portrait(const Look& look, Face face) {
  Canvas canvas(StoryPictureBaker::kPortraitWidth, StoryPictureBaker::kPortraitHeight);
  // Painted before everything else so that the long hair falls behind the shoulders, neck and
  // face.
  if (look.longHair) FillAll(canvas, Shapes::RoundedBox(112, 150, 368, 600, 120), look.hair);
  // The box runs on to 900, past the canvas height of 720, so its lower rounded corners are never
  // seen.
  FillAll(canvas, Shapes::RoundedBox(80, 500, 400, 900, 110), look.clothes);
  // The collar: a V of the under layer, and the trim along its edges.
  FillAll(canvas, Shapes::Polygon({{190, 505}, {290, 505}, {240, 600}}), look.trim);
  FillAll(canvas, Shapes::Segment({192, 505}, {240, 600}, 10), look.trim);
  FillAll(canvas, Shapes::RoundedBox(212, 400, 268, 520, 20), kSkin);
  // The skin ends in a point at 560 and the trim at 600, so a V of trim stays visible below the
  // neck.
  FillAll(canvas, Shapes::Polygon({{212, 490}, {268, 490}, {240, 560}}), kSkin);
  FillAll(canvas, Shapes::Ellipse(240, 290, 118, 132), kSkin);
  if (look.longHair) {
    // The hair is an ellipse larger than the face with an opening cut out of it. The upper edge of
    // the opening zigzags, which leaves pointed locks over the forehead, and the opening is
    // narrower than the ellipse, which leaves hair down both sides.
    FillAll(canvas, Shapes::Cut(Shapes::Ellipse(240, 250, 130, 118),
                                Shapes::Polygon({{140, 330}, {170, 250}, {210, 275}, {240, 240}, {275, 278}, {315, 250},
                                                 {345, 330}, {345, 400}, {140, 400}})),
            look.hair);
    Noise petals(81);
    for (int i = 0; i < 5; ++i) {
      const double angle = i * 2 * std::numbers::pi / 5;
      // Five petals, 72 degrees apart. Each reaches to 4 pixels from the middle, and the yellow
      // disc of radius 6 painted afterwards closes that hole.
      FillAll(canvas, Shapes::Disc(345 + 14 * std::cos(angle), 190 + 14 * std::sin(angle), 10), {1.0, 0.62, 0.72, 1});
    }
    FillAll(canvas, Shapes::Disc(345, 190, 6), {1.0, 0.88, 0.4, 1});
  } else {
    FillAll(canvas, Shapes::Cut(Shapes::Ellipse(240, 235, 128, 105),
                                Shapes::Polygon({{128, 320}, {160, 245}, {190, 275}, {225, 238}, {260, 280}, {300, 240},
                                                 {330, 285}, {352, 320}, {352, 400}, {128, 400}})),
            look.hair);
  }
  // The features come after the front hair, so the brows stay visible where they cross it.
  Eyes(canvas, look, face);
  Mouth(canvas, face);
  return canvas;
}

}  // namespace

std::vector<StoryPictureBaker::Picture> StoryPictureBaker::Paint() {
  const Look hina{{0.38, 0.22, 0.14, 1}, {0.50, 0.66, 0.90, 1}, {0.93, 0.42, 0.50, 1}, {0.45, 0.28, 0.18, 1}, true};
  const Look aoi{{0.10, 0.12, 0.22, 1}, {0.18, 0.34, 0.38, 1}, {0.92, 0.92, 0.90, 1}, {0.15, 0.22, 0.40, 1}, false};
  std::vector<Picture> pictures;
  pictures.push_back({"Story/Texture/BG/veranda.png", Veranda()});
  pictures.push_back({"Story/Texture/BG/hill.png", Hill()});
  pictures.push_back({"Story/Texture/Event/meteor.png", Meteor()});
  pictures.push_back({"Story/Texture/Character/hina_normal.png", Portrait(hina, Face::Normal)});
  pictures.push_back({"Story/Texture/Character/hina_smile.png", Portrait(hina, Face::Smile)});
  pictures.push_back({"Story/Texture/Character/hina_sad.png", Portrait(hina, Face::Sad)});
  pictures.push_back({"Story/Texture/Character/aoi_normal.png", Portrait(aoi, Face::Normal)});
  pictures.push_back({"Story/Texture/Character/aoi_smile.png", Portrait(aoi, Face::Smile)});
  return pictures;
}

void StoryPictureBaker::Bake(const OutputTree& out) {
  // The loop keeps the returned vector alive until it ends, so the reference stays valid; all
  // pictures are painted before the first is written.
  for (const Picture& picture : Paint()) out.WriteBytes(picture.path, picture.canvas.EncodePng());
}
