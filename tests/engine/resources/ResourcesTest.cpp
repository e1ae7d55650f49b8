/*
 * Looks assets up by extensionless path and checks what comes back: text, pictures, sounds,
 * objects from a custom loader, and templates registered in memory. The fixture puts the asset
 * folder inside a larger temporary one with real files beside it, so a path that climbs out would
 * have something to find. Load gives null for absent, refused and broken assets alike, while the
 * decoders, called directly, also report a reason. The asset path and the cache are process-wide,
 * so SetUp sets the first and then empties the second.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/resources/Image.h"
#include "engine/resources/SoundDecoder.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/resources/SoundFixtures.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// Passes the length along explicitly, so zero bytes inside a PNG or WAV do not cut the content
// short. The view only borrows the vector for the duration of the call.
void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& content) {
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

// One opaque red pixel, then one blue pixel with alpha 128. The last argument to the encoder is
// the row stride: 2 pixels * 4 channels = 8 bytes.
std::vector<std::uint8_t> Png2x1() {
  const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        // The encoder hands its output to this callback with &png as the context. Appending keeps
        // the result right however many pieces it arrives in.
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &png, 2, 1, 4, pixels, 8);
  return png;
}

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("dice-resources-" + std::to_string(::getpid()));
    fs::remove_all(base_);
    assets_ = base_ / "assets";
    WriteFile(assets_ / "Data/Setting.csv", "Language,ja.png\n");
    WriteFile(assets_ / "Data/notes.txt", "\xEF\xBB\xBFplain notes");
    // These two lie next to the asset folder, not in it, as targets for the paths that must be
    // refused.
    WriteFile(base_ / "secret.txt", "outside the asset folder");
    WriteFile(base_ / "secret.png", Png2x1());
    engine::Application::SetAssetPath(assets_);
    engine::Resources::UnloadAll();
  }
  void TearDown() override {
    engine::Resources::UnloadAll();
    fs::remove_all(base_);
  }

  fs::path base_;
  fs::path assets_;
};

TEST_F(ResourcesTest, TextIsFoundByPathWithoutExtension) {
  auto setting = engine::Resources::Load<engine::TextAsset>("Data/Setting");
  ASSERT_TRUE(setting);
  EXPECT_EQ(setting->text(), "Language,ja.png\n");
  EXPECT_EQ(setting->name(), "Setting");
  auto notes = engine::Resources::Load<engine::TextAsset>("Data/notes");
  ASSERT_TRUE(notes);
  EXPECT_EQ(notes->text(), "plain notes");
  // The file starts with a three-byte UTF-8 byte order mark. text() drops it, while bytes() keeps
  // the file as it is: 3 + 11 = 14.
  EXPECT_EQ(notes->bytes().size(), 14u);
  // The lookup adds the extension itself, so a path that already carries one finds nothing.
  EXPECT_FALSE(engine::Resources::Load<engine::TextAsset>("Data/Setting.csv"));
  EXPECT_FALSE(engine::Resources::Load<engine::TextAsset>("Data/absent"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetFolderAreNotFound) {
  // Both links sit inside the asset folder but lead out of it, so checking the path's text is not
  // enough: the place it resolves to counts.
  fs::create_symlink(base_ / "secret.txt", assets_ / "Data/linked.txt");
  fs::create_directory_symlink(base_, assets_ / "Up");
  using namespace std::string_literals;
  // The s suffix keeps the zero byte and the x after it; as a plain literal the last path would
  // end at "Data/".
  for (const std::string& path : std::vector<std::string>{"../secret", "Data/../../secret", (base_ / "secret").string(),
                                                          "Data/linked", "Up/secret", "", "Data/\0x"s}) {
    EXPECT_FALSE(engine::Resources::Load<engine::TextAsset>(path)) << path;
    EXPECT_FALSE(engine::Resources::Locate(path)) << path;
  }
  EXPECT_FALSE(engine::Resources::Load<engine::Image>("../secret"));
  EXPECT_FALSE(engine::Resources::Load<engine::Image>("Up/secret"));
  // A "." step stays inside the folder, so it is still accepted.
  EXPECT_TRUE(engine::Resources::Load<engine::TextAsset>("Data/./notes"));
}

TEST_F(ResourcesTest, PicturesDecodeToRgbaRowsFromTheTop) {
  WriteFile(assets_ / "Texture/BG/room.png", Png2x1());
  auto image = engine::Resources::Load<engine::Image>("Texture/BG/room");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 2);
  EXPECT_EQ(image->height(), 1);
  EXPECT_EQ(image->Pixel(0, 0)[0], 255);
  // Blue is still 255 next to an alpha of 128, so the colours are not premultiplied.
  EXPECT_EQ(image->Pixel(1, 0)[2], 255);
  EXPECT_EQ(image->Pixel(1, 0)[3], 128);
}

TEST_F(ResourcesTest, BrokenFilesGiveNothingAndAReason) {
  // Starts with a valid PNG signature, so recognising the format is not enough: the decoding
  // itself has to fail cleanly into null.
  WriteFile(assets_ / "Texture/bad.png", "\x89PNG\r\n\x1a\n garbage");
  WriteFile(assets_ / "Sound/bad.wav", "RIFF\x04\0\0\0WAVE");
  WriteFile(assets_ / "Sound/bad.ogg", "OggS and then nothing useful");
  EXPECT_FALSE(engine::Resources::Load<engine::Image>("Texture/bad"));
  EXPECT_FALSE(engine::Resources::Load<engine::AudioClip>("Sound/bad"));
  std::string reason;
  const std::vector<std::uint8_t> text = {'h', 'i'};
  EXPECT_FALSE(engine::SoundDecoder::Decode("x", text, &reason));
  // Only part of the message is compared, which leaves the wording around it free to change.
  EXPECT_NE(reason.find("neither WAV nor Ogg Vorbis"), std::string::npos);
  EXPECT_FALSE(engine::Image::Decode(text, &reason));
  EXPECT_NE(reason.find("not a picture"), std::string::npos);
}

TEST_F(ResourcesTest, WavSoundsDecodeToPcm) {
  WriteFile(assets_ / "Sound/SE/click.wav", sound_fixtures::Wav16(22050, 2, {100, -100, 32767, -32768}));
  auto clip = engine::Resources::Load<engine::AudioClip>("Sound/SE/click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "click");
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->channels(), 2);
  // Samples are interleaved by channel, so four of them in stereo make two frames. The extreme
  // values show that nothing is scaled or clipped.
  EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{100, -100, 32767, -32768}));
  EXPECT_EQ(clip->sampleFrames(), 2u);
}

// Four mono samples of 16 bits take 8 bytes. Cutting 3 leaves 5, which is two whole samples and an
// odd byte that is dropped.
TEST_F(ResourcesTest, TruncatedWavKeepsTheWholeFrames) {
  auto wav = sound_fixtures::Wav16(8000, 1, {1, 2, 3, 4});
  wav.resize(wav.size() - 3);
  auto clip = engine::SoundDecoder::Decode("cut", wav);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{1, 2}));
}

TEST_F(ResourcesTest, OggVorbisSoundsDecodeToPcm) {
  WriteFile(assets_ / "Sound/BGM/tone.ogg", sound_fixtures::OggVorbisTone(44100, 44100));
  auto clip = engine::Resources::Load<engine::AudioClip>("Sound/BGM/tone");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 1.0f, 0.05f);
  // Vorbis is lossy, so exact samples cannot be compared. Counting loud ones, over 10000 in
  // roughly one second at 44100 Hz, proves that a real tone came out and not silence.
  int loud = 0;
  for (std::int16_t sample : clip->samples()) loud += std::abs(sample) > 8000;
  EXPECT_GT(loud, 10000);
}

// A type of the test's own, to show that any type can be loaded once a loader is registered for
// it.
struct Counter {
  int value;
};

TEST_F(ResourcesTest, TypedLoadersAreCachedByPath) {
  int calls = 0;
  engine::Resources::RegisterLoader<Counter>([&calls](std::string_view path) -> std::shared_ptr<Counter> {
    ++calls;
    if (path == "missing") return nullptr;
    return std::make_shared<Counter>(Counter{static_cast<int>(path.size())});
  });
  auto first = engine::Resources::Load<Counter>("Meshes/d6");
  auto second = engine::Resources::Load<Counter>("Meshes/d6");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  // The loader stores the length of the path it was given, and "Meshes/d6" has nine characters, so
  // it received the path unchanged.
  EXPECT_EQ(first->value, 9);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(engine::Resources::Load<Counter>("missing"));
  EXPECT_FALSE(engine::Resources::Load<Counter>("missing"));
  // One call for d6, whose second load came from the cache, plus two for "missing": a null result
  // is not cached, so it is tried again each time.
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(engine::Resources::Load<Counter>("../escape"));
  // The escaping path is refused before the loader is asked, so the count stays at 3.
  EXPECT_EQ(calls, 3);
  engine::Resources::UnloadAll();
  EXPECT_NE(engine::Resources::Load<Counter>("Meshes/d6"), nullptr);
  // UnloadAll drops the cached objects but not the registered loader, which runs again here. The
  // caller's own shared pointer keeps the first object alive.
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(first->value, 9);
}

TEST_F(ResourcesTest, ChangingTheAssetFolderDropsTheCache) {
  auto before = engine::Resources::Load<engine::TextAsset>("Data/Setting");
  const fs::path other = base_ / "other";
  WriteFile(other / "Data/Setting.csv", "other");
  // No UnloadAll follows, and both folders have a Data/Setting, so a stale cache entry would show
  // up as the old CSV text.
  engine::Application::SetAssetPath(other);
  auto after = engine::Resources::Load<engine::TextAsset>("Data/Setting");
  ASSERT_TRUE(before && after);
  EXPECT_EQ(after->text(), "other");
}

TEST_F(ResourcesTest, TemplatesAreRegisteredByPath) {
  // No file of this name exists in the asset folder: templates are found only by registration, and
  // are gone once unregistered.
  engine::Resources::RegisterTemplate("Prefabs/d6", engine::Template{"d6", {}});
  const engine::Template* d6 = engine::Resources::LoadTemplate("Prefabs/d6");
  ASSERT_NE(d6, nullptr);
  EXPECT_EQ(d6->name, "d6");
  EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/d7"), nullptr);
  engine::Resources::UnregisterTemplate("Prefabs/d6");
  EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/d6"), nullptr);
}

}  // namespace
