/*
 * Builds meshes, materials and textures from JSON and PNG data, both directly and through the
 * asset folder. Plain tests hand text or bytes to Mesh::FromJson and Texture::Decode, where bad
 * mesh text throws and bad picture bytes give null. Fixture tests write real files into a
 * temporary folder, point the process-wide asset path at it and load by extensionless path, where
 * the failures tried here come back as null. The resource cache is shared by the whole process
 * too, so the fixture empties it before and after each test.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace {

using namespace engine;

// A right triangle in the z = 0 plane, wound counter-clockwise seen from +z. The arrays are flat:
// three numbers per position and normal, two per uv.
constexpr const char* kTriangle =
    R"({"positions":[0,0,0, 1,0,0, 0,1,0], "normals":[0,0,1, 0,0,1, 0,0,1], "uvs":[0,0, 1,0, 0,1],
        "indices":[0,1,2], "faces":[{"value": 3, "normal": [0,0,1]}]})";

// A throw-away asset folder with a few files, made the engine's asset path for the test.
class AssetFolder : public ::testing::Test {
 protected:
  // Saves the old path before changing it, because TearDown puts it back. The test name and
  // process id keep parallel runs in separate folders, and remove_all clears leftovers from an
  // earlier run under the same name.
  void SetUp() override {
    previous_ = Application::assetPath();
    root_ = std::filesystem::temp_directory_path() /
            ("render-assets-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    Application::SetAssetPath(root_);
    // Without this, a path such as Models/tri loaded by an earlier test could be answered from the
    // cache instead of from this folder.
    Resources::UnloadAll();
  }
  // The asset path goes back before the folder is deleted, so it never names a folder that is
  // gone.
  void TearDown() override {
    Resources::UnloadAll();
    Application::SetAssetPath(previous_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be loaded on the next line.
    std::ofstream(file, std::ios::binary) << text;
  }

  std::filesystem::path root_;
  std::filesystem::path previous_;
};

TEST(MeshJson, ReadsTheBakedForm) {
  auto mesh = Mesh::FromJson(kTriangle, "tri");
  ASSERT_EQ(mesh->positions.size(), 3u);
  // Numbers 3 to 5 of the flat array form position 1, and uv 2 likewise comes from numbers 4 and
  // 5.
  EXPECT_EQ(mesh->positions[1], Vector3(1, 0, 0));
  EXPECT_EQ(mesh->uvs[2], Vector2(0, 1));
  EXPECT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 1, 2}));
  ASSERT_EQ(mesh->faces.size(), 1u);
  EXPECT_EQ(mesh->faces[0].value, 3);
  EXPECT_EQ(mesh->bounds.min(), Vector3(0, 0, 0));
  // The bounds are taken per axis over the three positions, so the maximum (1, 1, 0) is a corner
  // where no vertex lies.
  EXPECT_EQ(mesh->bounds.max(), Vector3(1, 1, 0));
}

// The expected normal follows from the winding: edge (1, 0, 0) crossed with edge (0, 1, 0) gives
// (0, 0, 1), and swapping two indices would turn it round. Absent uvs are still filled in, one per
// vertex, so the vertex arrays keep equal lengths.
TEST(MeshJson, MissingNormalsAreComputedOutward) {
  auto mesh = Mesh::FromJson(R"({"positions":[0,0,0, 1,0,0, 0,1,0], "indices":[0,1,2]})");
  ASSERT_EQ(mesh->normals.size(), 3u);
  EXPECT_EQ(mesh->normals[0], Vector3(0, 0, 1));
  EXPECT_EQ(mesh->uvs.size(), 3u);
}

// Each text breaks one rule: the root is an object, positions come in threes and are not empty,
// indices come in threes and are whole numbers from 0 to 2 for three vertices, normals match the
// positions in number, and a face carries a normal. A new rule in the parser deserves a line here.
TEST(MeshJson, MalformedDocumentsAreRejectedWithAReason) {
  for (const char* bad : {
           "not json",
           "[1,2,3]",
           R"({"positions":[0,0], "indices":[]})",
           R"({"positions":[0,0,0, 1,0,0, 0,1,0], "indices":[0,1]})",
           R"({"positions":[0,0,0, 1,0,0, 0,1,0], "indices":[0,1,7]})",
           R"({"positions":[0,0,0, 1,0,0, 0,1,0], "indices":[0,1,-2]})",
           R"({"positions":[0,0,0, 1,0,0, 0,1,0], "indices":[0,1,1.5]})",
           R"({"positions":[0,0,0, 1,0,0, 0,1,0], "normals":[0,0,1], "indices":[0,1,2]})",
           R"({"positions":[0,"a",0, 1,0,0, 0,1,0], "indices":[0,1,2]})",
           R"({"positions":[], "indices":[]})",
           R"({"positions":[0,0,0, 1,0,0, 0,1,0], "indices":[0,1,2], "faces":[{"value":1}]})",
       }) {
    EXPECT_THROW(Mesh::FromJson(bad), std::runtime_error) << bad;
  }
}

TEST_F(AssetFolder, MeshLoadsByPathOnceAndMissingOrEscapingPathsGiveNull) {
  Write("Models/tri.json", kTriangle);
  auto first = Mesh::Load("Models/tri");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "tri");
  EXPECT_EQ(Mesh::Load("Models/tri"), first) << "cached by path";
  EXPECT_EQ(Mesh::Load("Models/none"), nullptr);
  // The file exists and lies inside the asset folder, so the nulls below show that a ".." step and
  // an absolute path are refused as such, not merely that nothing was found.
  Write("outside.json", kTriangle);
  EXPECT_EQ(Mesh::Load("Models/../outside"), nullptr);
  EXPECT_EQ(Mesh::Load((root_ / "outside").string()), nullptr);
  // FromJson throws on text like this; Load has to turn that into null.
  Write("Models/broken.json", "{");
  EXPECT_EQ(Mesh::Load("Models/broken"), nullptr);
}

TEST_F(AssetFolder, MaterialReadsShaderColourTextureAndQueue) {
  Texture ink(4, 2, Color::white());
  // Nothing has made Textures/d6 yet, so WritePng must create the parent folders itself. The width
  // of 4 is checked again below to prove that this picture was loaded.
  ASSERT_TRUE(ink.WritePng(root_ / "Textures/d6/numbers.png"));
  Write("Materials/font/d6-number-white.json",
        R"({"shader":"markings","color":[1,1,1,1],"texture":"Textures/d6/numbers","smoothness":0.7})");
  Write("Materials/dia/dia-red.json", R"({"shader":"transparent","color":[1,0,0,0.35]})");
  // Leaves out both the shader and the alpha: three colour numbers are enough, and the shader
  // falls back to "opaque".
  Write("Materials/diffuse.json", R"({"color":[1,1,1]})");
  auto markings = Material::Load("Materials/font/d6-number-white");
  ASSERT_NE(markings, nullptr);
  EXPECT_EQ(markings->name, "d6-number-white");
  ASSERT_NE(markings->texture, nullptr);
  EXPECT_EQ(markings->texture->width, 4);
  EXPECT_FLOAT_EQ(markings->smoothness, 0.7f);
  EXPECT_GT(markings->renderQueue, RenderQueue::Transparent) << "markings draw after the clear body";
  auto clear = Material::Load("Materials/dia/dia-red");
  ASSERT_NE(clear, nullptr);
  EXPECT_TRUE(clear->isTransparent());
  EXPECT_FLOAT_EQ(clear->color.a, 0.35f);
  auto diffuse = Material::Load("Materials/diffuse");
  ASSERT_NE(diffuse, nullptr);
  EXPECT_EQ(diffuse->shader, "opaque");
  EXPECT_FALSE(diffuse->isTransparent());
}

// One bad field rejects the whole material instead of falling back to a default: an unknown
// shader, a colour of two numbers, a texture that cannot be found, a string where a number
// belongs. The last path has no file at all and gives the same null.
TEST_F(AssetFolder, BadMaterialsLoadAsNothing) {
  Write("Materials/a.json", R"({"shader":"glass"})");
  Write("Materials/b.json", R"({"color":[1,0]})");
  Write("Materials/c.json", R"({"texture":"Textures/missing"})");
  Write("Materials/d.json", R"({"smoothness":"high"})");
  for (const char* path : {"Materials/a", "Materials/b", "Materials/c", "Materials/d", "Materials/none"}) {
    EXPECT_EQ(Material::Load(path), nullptr) << path;
  }
}

// PNG stores its top row first while y = 0 is the bottom row of a Texture, so a flip on only one
// side would move red from (0, 0) to (0, 1). The marks sit in opposite corners, which exposes a
// left-right mirror as well.
TEST(TexturePng, RoundTripKeepsTheLowerLeftPixelAtTheLowerLeft) {
  Texture picture(3, 2, Color::black());
  picture.SetPixel(0, 0, Color::red());    // lower left
  picture.SetPixel(2, 1, Color::green());  // upper right
  auto bytes = picture.EncodePng();
  ASSERT_FALSE(bytes.empty());
  auto decoded = Texture::Decode(bytes);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->GetPixel(0, 0), Color::red());
  EXPECT_EQ(decoded->GetPixel(2, 1), Color::green());
  EXPECT_EQ(decoded->GetPixel(1, 0), Color::black());
  const std::uint8_t junk[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(Texture::Decode(junk), nullptr);
  EXPECT_EQ(Texture::Decode({}), nullptr);
}

}  // namespace
