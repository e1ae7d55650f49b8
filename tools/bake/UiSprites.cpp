/*
 * Draws the pictures of the user interface from simple shapes, mostly in white on a clear ground.
 * Each sprite is made empty at its final size, filled layer by layer and then moved into one list,
 * which Draw passes through the frames, the controls and the icons in turn; the order of those
 * calls is the order of the list. Coordinates are pixels with y growing downwards. Only a few
 * icons need the font, for their lettering.
 */
#include "tools/bake/UiSprites.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "tools/bake/Shapes.h"

namespace {

using P = Shapes::Point;
constexpr Rgba kWhite{1, 1, 1, 1};

Sprite Make(std::string name, int width, int height, std::array<int, 4> border = {0, 0, 0, 0}) {
  // The empty picture is clear white, not clear black, so that no dark colour seeps into the soft
  // edges when the picture is scaled or filtered.
  return Sprite{std::move(name), Canvas(width, height, kWhite.WithAlpha(0)), border};
}

void FillAll(Sprite& sprite, const Canvas::Coverage& coverage, Rgba colour = kWhite) {
  sprite.picture.Fill(0, 0, sprite.picture.width(), sprite.picture.height(), coverage, colour);
}

// Text centred on (cx, cy), `height` pixels of ink tall.
void Label(Sprite& sprite, const GlyphFont& font, std::string_view text, double cx, double cy, double height, Rgba colour) {
  const TextShape shape = font.Shape(text);
  // Pixels per text unit, taken from the height of the ink and not of the font, so the text must
  // contain some ink.
  const double scale = height / shape.Height();
  FillAll(sprite, [&](double x, double y) {
    // Maps a pixel back into the text, with y turned over because text counts upwards. For a
    // height of 20 centred on 32, the row y = 22 lies 10 pixels above the centre and so meets the
    // top of the ink.
    return shape.CoverageAt((x - cx) / scale + shape.CentreX(), (cy - y) / scale + shape.CentreY());
  }, colour);
}

// For icons that are a single white shape on the common 64 by 64 grid; those with another size, or
// with text, are built by hand below.
Sprite Symbol(std::string name, const Canvas::Coverage& coverage) {
  Sprite sprite = Make(std::move(name), 64, 64);
  FillAll(sprite, coverage);
  return sprite;
}

std::vector<P> Star(double cx, double cy, double outer, double inner) {
  std::vector<P> points;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up and goes round in steps of 36 degrees, with outer and inner points taking
    // turns.
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double r = i % 2 == 0 ? outer : inner;
    points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  return points;
}

// Shared by the sound-on and sound-off icons. It ends at x = 34, which leaves the right side free
// for the waves or the cross.
Canvas::Coverage Speaker() {
  return Shapes::Polygon({{8, 24}, {20, 24}, {34, 12}, {34, 52}, {20, 40}, {8, 40}});
}

void AddFrames(std::vector<Sprite>& sprites) {
  Sprite white = Make("white", 8, 8, {3, 3, 3, 3});
  FillAll(white, [](double, double) { return 1.0; });
  sprites.push_back(std::move(white));

  // The corners are done 17 pixels in (1 of margin and 16 of radius), inside the border of 20, so
  // only straight edges are stretched. Whoever enlarges the radius must keep it within the border.
  Sprite button = Make("button", 64, 64, {20, 20, 20, 20});
  FillAll(button, Shapes::RoundedBox(1, 1, 63, 63, 16));
  sprites.push_back(std::move(button));
  Sprite buttonFrame = Make("button_frame", 64, 64, {20, 20, 20, 20});
  FillAll(buttonFrame, Shapes::RoundedBox(1, 1, 63, 63, 16, 3));
  sprites.push_back(std::move(buttonFrame));

  // The same rule as for the button: a corner ends at 22.5, within the border of 24.
  Sprite panel = Make("panel", 64, 64, {24, 24, 24, 24});
  FillAll(panel, Shapes::RoundedBox(0.5, 0.5, 63.5, 63.5, 22));
  sprites.push_back(std::move(panel));
  Sprite panelFrame = Make("panel_frame", 64, 64, {24, 24, 24, 24});
  FillAll(panelFrame, Shapes::RoundedBox(0.5, 0.5, 63.5, 63.5, 22, 3));
  sprites.push_back(std::move(panelFrame));

  Sprite circle = Make("circle", 128, 128);
  // A radius one pixel short of the half width leaves room for the soft edge.
  FillAll(circle, Shapes::Disc(64, 64, 63));
  sprites.push_back(std::move(circle));
  Sprite ring = Make("ring", 128, 128);
  FillAll(ring, Shapes::Ring(64, 64, 60, 6));
  sprites.push_back(std::move(ring));

  // A soft shadow: alpha falls off smoothly over the border.
  Sprite shadow = Make("shadow", 64, 64, {28, 28, 28, 28});
  FillAll(shadow, [](double x, double y) {
    // Distance from the middle 8 by 8 square, the part that the borders of 28 leave for
    // stretching. It is zero within the square, so the stretched part is even.
    const double qx = std::max(std::abs(x - 32) - 4, 0.0), qy = std::max(std::abs(y - 32) - 4, 0.0);
    const double d = std::hypot(qx, qy) / 28.0;
    // Half a cosine wave from 0.6 at the square to 0 at the edge, with 0.3 halfway. It is level at
    // both ends, so no rim shows, and past 28 pixels it must be cut off because the cosine would
    // rise again.
    return d >= 1.0 ? 0.0 : 0.5 * (1.0 + std::cos(d * std::numbers::pi)) * 0.6;
  }, {0, 0, 0, 1});
  sprites.push_back(std::move(shadow));

  Sprite gradient = Make("gradient", 8, 64);
  // Opaque at the top and nearly clear at the bottom, passing one half at y = 32.
  FillAll(gradient, [](double, double y) { return 1.0 - y / 64.0; });
  sprites.push_back(std::move(gradient));
}

void AddControls(std::vector<Sprite>& sprites) {
  // The borders above and below take up the whole height of 16, so there are no middle rows to
  // stretch. The bar is 12 high with a radius of 6, which makes its ends half circles, and these
  // end within the side borders.
  Sprite track = Make("slider_track", 64, 16, {8, 8, 8, 8});
  FillAll(track, Shapes::RoundedBox(1, 2, 63, 14, 6));
  sprites.push_back(std::move(track));
  Sprite thumb = Make("slider_thumb", 48, 48);
  FillAll(thumb, Shapes::Disc(24, 24, 22));
  // The grey rim keeps the white thumb visible on a white track.
  FillAll(thumb, Shapes::Ring(24, 24, 20.5, 3), {0.75, 0.75, 0.78, 1});
  sprites.push_back(std::move(thumb));

  Sprite on = Make("toggle_on", 88, 48);
  // The two states differ in more than the side of the knob: on is a filled pill with a grey knob,
  // off is an outline with a white one. The knobs stand 20 pixels to either side of the middle, x
  // = 44, so that they swap places evenly.
  FillAll(on, Shapes::RoundedBox(2, 2, 86, 46, 22));
  FillAll(on, Shapes::Disc(64, 24, 18), {0.55, 0.55, 0.6, 1});
  sprites.push_back(std::move(on));
  Sprite off = Make("toggle_off", 88, 48);
  FillAll(off, Shapes::RoundedBox(2, 2, 86, 46, 22, 4));
  FillAll(off, Shapes::Disc(24, 24, 14));
  sprites.push_back(std::move(off));

  Sprite badge = Make("badge_new", 72, 36);
  FillAll(badge, Shapes::RoundedBox(1, 1, 71, 35, 17), {0.9, 0.12, 0.15, 1});
  // Its word is a label of the screens, in the player's language.
  sprites.push_back(std::move(badge));

  Sprite mark = Make("result_mark", 80, 80);
  // The dark disc goes first, so that the white ring lies on top of it.
  FillAll(mark, Shapes::Disc(40, 40, 38), {0, 0, 0, 0.9});
  FillAll(mark, Shapes::Ring(40, 40, 35, 4));
  sprites.push_back(std::move(mark));

  // Twelve spokes fading round: the busy indicator turns it in steps of 30 degrees.
  Sprite indicator = Make("indicator", 64, 64);
  for (int i = 0; i < 12; ++i) {
    // The first spoke points up and the others follow clockwise, 30 degrees apart.
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 6;
    const P a{32 + 14 * std::cos(angle), 32 + 14 * std::sin(angle)};
    const P b{32 + 27 * std::cos(angle), 32 + 27 * std::sin(angle)};
    // Dividing by 13 and not 12 keeps the last spoke visible: the alpha falls from 1 to 2/13,
    // about 0.15. The spoke pointing right, i = 3, has 10/13, about 0.77.
    indicator.picture.Fill(0, 0, 64, 64, Shapes::Segment(a, b, 6), kWhite.WithAlpha(1.0 - i / 13.0));
  }
  sprites.push_back(std::move(indicator));

  Sprite more = Make("continue", 48, 16);
  FillAll(more, Shapes::Union({Shapes::Disc(8, 8, 5), Shapes::Disc(24, 8, 5), Shapes::Disc(40, 8, 5)}));
  sprites.push_back(std::move(more));
}

void AddIcons(std::vector<Sprite>& sprites, const GlyphFont& font) {
  // A die showing five: the roll button.
  Sprite roll = Make("icon_roll", 96, 96);
  // The pips are holes, not dots of another colour, so whatever lies behind the icon shows through
  // them.
  FillAll(roll, Shapes::Cut(Shapes::RoundedBox(8, 8, 88, 88, 18),
                            Shapes::Union({Shapes::Disc(30, 30, 8), Shapes::Disc(66, 30, 8), Shapes::Disc(48, 48, 8),
                                           Shapes::Disc(30, 66, 8), Shapes::Disc(66, 66, 8)})));
  sprites.push_back(std::move(roll));

  sprites.push_back(Symbol("icon_menu", Shapes::Union({Shapes::Segment({12, 18}, {52, 18}, 7),
                                                       Shapes::Segment({12, 32}, {52, 32}, 7),
                                                       Shapes::Segment({12, 46}, {52, 46}, 7)})));
  // The slots are cut from the bin alone, before the lid and handle are joined to it, so the cut
  // cannot touch those.
  sprites.push_back(Symbol("icon_trash",
                           Shapes::Union({Shapes::Cut(Shapes::Polygon({{16, 20}, {48, 20}, {45, 58}, {19, 58}}),
                                                      Shapes::Union({Shapes::Segment({27, 28}, {27, 51}, 4),
                                                                     Shapes::Segment({37, 28}, {37, 51}, 4)})),
                                          Shapes::Segment({10, 14}, {54, 14}, 5), Shapes::RoundedBox(25, 6, 39, 14, 3, 3)})));
  sprites.push_back(Symbol("icon_history", Shapes::Union({Shapes::Ring(32, 32, 24, 6), Shapes::Segment({32, 32}, {32, 16}, 5),
                                                          Shapes::Segment({32, 32}, {44, 38}, 5)})));
  sprites.push_back(Symbol("icon_bookmark", Shapes::Polygon({{16, 6}, {48, 6}, {48, 58}, {32, 44}, {16, 58}})));
  // The centre lies 2 pixels below the middle because a star reaches less far down than up: the
  // top point is at y = 5 and the lower ones at about 57.5.
  sprites.push_back(Symbol("icon_star", Shapes::Polygon(Star(32, 34, 29, 12))));
  sprites.push_back(Symbol("icon_back", Shapes::Union({Shapes::Segment({40, 10}, {20, 32}, 8), Shapes::Segment({20, 32}, {40, 54}, 8)})));
  sprites.push_back(Symbol("icon_close", Shapes::Union({Shapes::Segment({14, 14}, {50, 50}, 8), Shapes::Segment({50, 14}, {14, 50}, 8)})));
  sprites.push_back(Symbol("icon_plus", Shapes::Union({Shapes::Segment({32, 10}, {32, 54}, 9), Shapes::Segment({10, 32}, {54, 32}, 9)})));
  sprites.push_back(Symbol("icon_minus", Shapes::Segment({10, 32}, {54, 32}, 9)));
  sprites.push_back(Symbol("icon_check", Shapes::Union({Shapes::Segment({10, 34}, {26, 50}, 8), Shapes::Segment({26, 50}, {54, 16}, 8)})));
  // The waves are rings around the mouth of the speaker, with everything left of x = 38 or 40 cut
  // away so that only the arcs on the right remain.
  sprites.push_back(Symbol("icon_sound_on", Shapes::Union({Speaker(), Shapes::Cut(Shapes::Ring(34, 32, 14, 5), Shapes::Polygon({{0, 0}, {38, 0}, {38, 64}, {0, 64}})),
                                                           Shapes::Cut(Shapes::Ring(34, 32, 24, 5), Shapes::Polygon({{0, 0}, {40, 0}, {40, 64}, {0, 64}}))})));
  sprites.push_back(Symbol("icon_sound_off", Shapes::Union({Speaker(), Shapes::Segment({42, 22}, {58, 42}, 5), Shapes::Segment({58, 22}, {42, 42}, 5)})));
  // The lens is a ring cut out of the body, which leaves a solid disc in its middle.
  sprites.push_back(Symbol("icon_camera", Shapes::Cut(Shapes::Union({Shapes::RoundedBox(6, 18, 58, 54, 7), Shapes::RoundedBox(22, 11, 42, 22, 3)}),
                                                      Shapes::Ring(32, 36, 10, 5))));
  // The outer strokes are shorter than the inner ones, 12 against 20 pixels, so the movement seems
  // to fade outwards.
  sprites.push_back(Symbol("icon_shake", Shapes::Union({Shapes::RoundedBox(22, 8, 42, 56, 5, 5), Shapes::Segment({10, 22}, {10, 42}, 4),
                                                        Shapes::Segment({54, 22}, {54, 42}, 4), Shapes::Segment({3, 26}, {3, 38}, 3),
                                                        Shapes::Segment({61, 26}, {61, 38}, 3)})));
  Sprite fps = Make("icon_fps", 64, 64);
  Label(fps, font, "FPS", 32, 32, 20, kWhite);
  sprites.push_back(std::move(fps));
  Sprite d10 = Make("icon_d10", 64, 64);
  FillAll(d10, Shapes::Ring(32, 32, 28, 4));
  // The number is drawn over the ring as a second layer; its ink is 24 tall and centred on the
  // same point.
  Label(d10, font, "10", 32, 32, 24, kWhite);
  sprites.push_back(std::move(d10));
  sprites.push_back(Symbol("icon_share", Shapes::Union({Shapes::Disc(46, 14, 8), Shapes::Disc(18, 32, 8), Shapes::Disc(46, 50, 8),
                                                        Shapes::Segment({46, 14}, {18, 32}, 4), Shapes::Segment({18, 32}, {46, 50}, 4)})));
  Sprite info = Make("icon_info", 64, 64);
  // The dot and the stem of the letter are holes in the disc, like the pips of the die.
  FillAll(info, Shapes::Cut(Shapes::Disc(32, 32, 28), Shapes::Union({Shapes::Disc(32, 19, 4.5), Shapes::RoundedBox(28, 27, 36, 48, 2)})));
  sprites.push_back(std::move(info));
  // The tutorial's pointer: an arrow pointing down at the control.
  sprites.push_back(Symbol("icon_pointer", Shapes::Polygon({{24, 4}, {40, 4}, {40, 32}, {54, 32}, {32, 60}, {10, 32}, {24, 32}})));
}

}  // namespace

std::vector<Sprite> UiSprites::Draw(const GlyphFont& font) {
  std::vector<Sprite> sprites;
  AddFrames(sprites);
  AddControls(sprites);
  AddIcons(sprites, font);
  return sprites;
}
