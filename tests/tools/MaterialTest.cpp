// Every material the catalog's naming rule asks for is baked, with a shader, a colour
// and, where it has one, a face texture that exists.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/tools/BakedAssets.h"

namespace {

const std::vector<std::string> kKinds = {"d4", "d6", "d8", "d10", "d12", "d20"};
const std::vector<std::string> kColours = {"white", "red", "yellow", "green", "blue", "black"};

// The paths of the catalog's naming rule, written out from the rule itself.
std::vector<std::string> NamedMaterials() {
  std::vector<std::string> paths;
  for (const std::string& kind : kKinds)
    for (const std::string& colour : kColours) paths.push_back("Materials/" + kind + "/" + kind + "-" + colour);
  // The variants beside the plain numbers, such as d6-red-dots, d10-red-x10 and dia-red; the dia
  // body is one per colour, shared by no particular kind in its path.
  for (const std::string& colour : kColours) {
    paths.push_back("Materials/d6/d6-" + colour + "-dots");
    paths.push_back("Materials/d10/d10-" + colour + "-x10");
    paths.push_back("Materials/dia/dia-" + colour);
  }
  for (const std::string ink : {"white", "black"}) {
    for (const std::string& kind : kKinds) paths.push_back("Materials/font/" + kind + "-number-" + ink);
    paths.push_back("Materials/font/d6-dots-" + ink);
    paths.push_back("Materials/font/d10-x10-" + ink);
  }
  paths.push_back("Materials/diffuse");
  return paths;
}

// Weighted sum of red, green and blue; alpha is ignored. The weights add up to 1, so white gives
// 1.0, black 0.0 and pure red 0.2126.
double Luminance(const nlohmann::json& c) {
  return 0.2126 * c[0].get<double>() + 0.7152 * c[1].get<double>() + 0.0722 * c[2].get<double>();
}

TEST(MaterialTest, EveryNamedMaterialExistsAndIsWellFormed) {
  const std::vector<std::string> paths = NamedMaterials();
  // 36 bodies (6 kinds by 6 colours), 18 for dots, x10 and dia, 16 inks (2 by 8) and the one
  // diffuse make 71. The count catches a list that has lost entries, which the loop alone would
  // pass.
  ASSERT_EQ(paths.size(), 71u);
  const std::set<std::string> shaders = {"opaque", "transparent", "markings", "unlit"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // An ASSERT, so the first missing file ends the test and later paths go unchecked until it is
    // there.
    ASSERT_TRUE(BakedAssets::Exists(path + ".json"));
    const nlohmann::json material = BakedAssets::Json(path + ".json");
    EXPECT_TRUE(shaders.count(material.at("shader").get<std::string>()));
    const auto& colour = material.at("color");
    ASSERT_EQ(colour.size(), 4u);
    for (const auto& channel : colour) {
      EXPECT_GE(channel.get<double>(), 0.0);
      EXPECT_LE(channel.get<double>(), 1.0);
    }
    EXPECT_GE(material.at("smoothness").get<double>(), 0.0);
    EXPECT_LE(material.at("smoothness").get<double>(), 1.0);
    // The texture is optional. Its value is a path from the asset root without the extension,
    // hence the added ".png".
    if (material.contains("texture")) {
      EXPECT_TRUE(BakedAssets::Exists(material.at("texture").get<std::string>() + ".png"));
    }
  }
}

TEST(MaterialTest, ClearDiceHaveASeeThroughBodyAndOpaqueMarkings) {
  for (const std::string& colour : kColours) {
    const nlohmann::json body = BakedAssets::Json("Materials/dia/dia-" + colour + ".json");
    EXPECT_EQ(body.at("shader"), "transparent") << colour;
    // Entry 3 is alpha. The shader name alone would not do: with alpha at 1.0 this check still
    // fails.
    EXPECT_LT(body.at("color")[3].get<double>(), 1.0) << colour;
  }
  // Only the number inks are looked at here; the dots and x10 inks are covered by the test of
  // every named material.
  for (const std::string& kind : kKinds) {
    for (const std::string ink : {"white", "black"}) {
      const nlohmann::json markings = BakedAssets::Json("Materials/font/" + kind + "-number-" + ink + ".json");
      EXPECT_EQ(markings.at("shader"), "markings") << kind;
      EXPECT_EQ(markings.at("texture"), "Textures/" + kind + "/number-" + ink) << kind;
    }
  }
}

// Dark ink on white and yellow bodies, light ink on the others, with a clear step in
// brightness between body and ink.
TEST(MaterialTest, OpaqueBodiesCarryContrastingInk) {
  for (const std::string& kind : kKinds)
    for (const std::string& colour : kColours) {
      SCOPED_TRACE(kind + " " + colour);
      const nlohmann::json material = BakedAssets::Json("Materials/" + kind + "/" + kind + "-" + colour + ".json");
      EXPECT_EQ(material.at("shader"), "opaque");
      const bool darkInk = colour == "white" || colour == "yellow";
      // For d6 yellow this expects Textures/d6/number-black, for d6 red Textures/d6/number-white.
      EXPECT_EQ(material.at("texture"), "Textures/" + kind + "/number-" + (darkInk ? "black" : "white"));
      // The picture is found through the material's own entry, so the contrast is measured on the
      // texture it really names.
      const BakedAssets::Picture ink = BakedAssets::Png(material.at("texture").get<std::string>() + ".png");
      // Green alone stands for the luminance, which is exact only while the ink is a grey, with
      // its three channels equal.
      const double inkLuminance = ink.At(0, 0)[1] / 255.0;  // the ink colour fills every pixel, alpha aside
      // The difference counts in either direction: a pure red body (0.2126) against white ink
      // (1.0) is 0.79 apart and passes.
      EXPECT_GT(std::abs(Luminance(material.at("color")) - inkLuminance), 0.3);
    }
}

TEST(MaterialTest, BlankMaterialIsPlainWhite) {
  const nlohmann::json blank = BakedAssets::Json("Materials/diffuse.json");
  EXPECT_EQ(blank.at("shader"), "opaque");
  EXPECT_FALSE(blank.contains("texture"));
  // The loop takes in alpha too, so the blank must be fully opaque as well as white.
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(blank.at("color")[i].get<double>(), 1.0);
}

}  // namespace
