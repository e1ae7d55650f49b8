// The UI atlas: every sprite the screens ask for by name, inside the picture, apart from
// one another and not empty.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tools/BakedAssets.h"

namespace {

// Icon names of the catalog: kind, finish, colour and marking joined, for the entries
// the picker offers, and the blank outline of every kind for the history.
std::vector<std::string> DieSpriteNames() {
  // The names are joined without separators, as in "d6diareddots". Eight pairs of kind and
  // marking, times 2 finishes and 6 colours, give 96 names; the six outlines bring it to 102.
  const std::vector<std::string> kinds = {"d4", "d6", "d8", "d10", "d12", "d20"};
  const std::vector<std::string> colours = {"white", "red", "yellow", "green", "blue", "black"};
  std::vector<std::string> names;
  for (const std::string& kind : kinds) {
    std::vector<std::string> markings = {"number"};
    if (kind == "d6") markings.push_back("dots");
    if (kind == "d10") markings.push_back("x10");
    for (const std::string& marking : markings)
      for (const std::string finish : {"normal", "dia"})
        for (const std::string& colour : colours) names.push_back(kind + finish + colour + marking);
    // One outline per kind is enough, since the history tints it.
    names.push_back(kind + "normalwhitenone");
  }
  return names;
}

const std::vector<std::string> kUiSprites = {
    "white",        "button",        "button_frame",  "panel",          "panel_frame",    "circle",
    "ring",         "shadow",        "gradient",      "slider_track",   "slider_thumb",   "toggle_on",
    "toggle_off",   "badge_new",     "result_mark",   "indicator",      "continue",       "icon_roll",
    "icon_menu",    "icon_trash",    "icon_history",  "icon_bookmark",  "icon_star",      "icon_back",
    "icon_close",   "icon_plus",     "icon_minus",    "icon_check",     "icon_sound_on",  "icon_sound_off",
    "icon_camera",  "icon_shake",    "icon_fps",      "icon_d10",       "icon_share",     "icon_info",
    "icon_pointer"};

struct Rect {
  int x, y, w, h;
};

// at() throws on a missing field, so an incomplete entry fails the test instead of passing as
// zero.
Rect RectOf(const nlohmann::json& sprite) {
  return {sprite.at("x").get<int>(), sprite.at("y").get<int>(), sprite.at("w").get<int>(), sprite.at("h").get<int>()};
}

class AtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table = BakedAssets::Json("Atlas/ui.json").at("sprites");
    picture = BakedAssets::Png("Atlas/ui.png");
  }
  nlohmann::json table;
  BakedAssets::Picture picture;
};

TEST_F(AtlasTest, HoldsEveryDieIconAndOutline) {
  const std::vector<std::string> names = DieSpriteNames();
  // Guards the list itself: a name lost while building it would otherwise just go unchecked.
  ASSERT_EQ(names.size(), 102u);
  for (const std::string& name : names) EXPECT_TRUE(table.contains(name)) << name;
}

TEST_F(AtlasTest, HoldsTheButtonsPanelsAndSymbols) {
  for (const std::string& name : kUiSprites) EXPECT_TRUE(table.contains(name)) << name;
}

TEST_F(AtlasTest, SpritesLieInsideThePictureApartAndDrawn) {
  std::vector<std::pair<std::string, Rect>> rects;
  for (const auto& [name, sprite] : table.items()) {
    const Rect r = RectOf(sprite);
    // These checks stop the test at the first bad rectangle, before the pixel loop below reads
    // outside the picture.
    ASSERT_GT(r.w, 0) << name;
    ASSERT_GT(r.h, 0) << name;
    ASSERT_LE(r.x + r.w, picture.width) << name;
    ASSERT_LE(r.y + r.h, picture.height) << name;
    const auto& border = sprite.at("border");
    ASSERT_EQ(border.size(), 4u) << name;
    // Borders 0 and 2 lie on opposite sides across the width, 1 and 3 across the height. Each pair
    // may fill the sprite exactly but must not overlap.
    EXPECT_LE(border[0].get<int>() + border[2].get<int>(), r.w) << name;
    EXPECT_LE(border[1].get<int>() + border[3].get<int>(), r.h) << name;
    // Counts pixels whose fourth channel, alpha, is above half.
    int opaque = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) opaque += picture.At(x, y)[3] > 128;
    // More than a twentieth must be drawn: a 64 by 64 sprite has 4096 pixels, 4096 / 20 = 204, so
    // it needs at least 205.
    EXPECT_GT(opaque, r.w * r.h / 20) << name << " is (almost) empty";
    // Two rectangles are apart if one ends where the other begins, or earlier, on at least one
    // axis. Touching edges are allowed.
    for (const auto& [other, o] : rects)
      EXPECT_TRUE(r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y)
          << name << " overlaps " << other;
    // Added after the comparison, so a sprite never meets itself and each pair is tested once.
    rects.push_back({name, r});
  }
}

// The history tints the blank outline with the die's colour: it must be white-ish and
// opaque where it is drawn, the front face pure white.
// The outlines show the dice as the capture tool pictures them, lit: their faces are greys
// and the lit front is white, so tinting keeps the colour.
TEST_F(AtlasTest, OutlinesAreWhiteSoThatTintingKeepsTheColour) {
  for (const std::string kind : {"d4", "d6", "d8", "d10", "d12", "d20"}) {
    const Rect r = RectOf(table.at(kind + "normalwhitenone"));
    int brightest = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) {
        const std::uint8_t* pixel = picture.At(x, y);
        if (pixel[3] < 255) continue;
        EXPECT_EQ(pixel[0], pixel[1]) << kind << " at " << x << "," << y;
        EXPECT_EQ(pixel[1], pixel[2]) << kind << " at " << x << "," << y;
        brightest = std::max<int>(brightest, pixel[0]);
      }
    }
    EXPECT_GE(brightest, 235) << kind;
  }
}

}  // namespace
