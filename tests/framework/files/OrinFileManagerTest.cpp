/*
 * Checks how OrinFileManager registers, loads, caches and releases files, from an asset folder on
 * disk and from a loopback HTTP server. The fixture builds a temporary folder tree, points the
 * engine's global paths at it, collects console lines in log_ and makes its own scene current
 * before a test asks for the manager. Relative paths are settled within the Load call; most URLs
 * need frames, which RunUntilSettled steps until the file stops loading. A file then counts either
 * as loaded or as failed, and the tests read that state, the content and the log. The last test
 * needs no fixture and checks only the path conversion.
 */
#include "framework/files/OrinFileManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/net/Downloader.h"
#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "framework/files/OrinCsvLineData.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/framework/files/TinyPng.h"

namespace {

namespace fs = std::filesystem;
using FILE_TYPE = OrinFile::FILE_TYPE;
using LOAD_TYPE = OrinFile::LOAD_TYPE;
using Route = LoopbackHttpServer::Route;


// The explicit size keeps zero bytes, at which a plain C string conversion would stop.
std::string Bytes(const unsigned char* data, std::size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Builds a PCM file of 8000 one-byte frames per second, so the length in seconds is frames / 8000:
// 800 frames last 0.1 s.
std::string Wav8BitMono(int frames) {
  std::string wav = "RIFF";
  // Appends the lowest byte first, as RIFF requires: 8000 (0x1F40) in four bytes becomes 40 1F 00
  // 00.
  auto put = [&wav](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  // The RIFF size leaves out its own eight-byte header: 36 bytes of remaining headers plus one
  // byte for each frame.
  put(36 + static_cast<std::uint32_t>(frames), 4);
  wav += "WAVEfmt ";
  put(16, 4); put(1, 2); put(1, 2); put(8000, 4); put(8000, 4); put(1, 2); put(8, 2);
  wav += "data";
  put(static_cast<std::uint32_t>(frames), 4);
  wav += std::string(static_cast<std::size_t>(frames), static_cast<char>(200));
  return wav;
}

void WriteFile(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

class OrinFileManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test runs in parallel processes out of each other's
    // folders; whatever an earlier run left under the same name is removed first.
    base_ = fs::temp_directory_path() / ("dice-files-" + std::to_string(::getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
    WriteFile(base_ / "assets/Data/Setting.csv", "Language,ja.png,2\nMyAdURL,https://example.org\n");
    WriteFile(base_ / "assets/Data/notes.txt", "notes");
    WriteFile(base_ / "assets/Texture/BG/room.png", Bytes(kPng1x1, sizeof kPng1x1));
    // Lies beside the asset folder, not in it, so that a test can try to reach an existing file
    // from outside.
    WriteFile(base_ / "outside.csv", "secret,data\n");
    engine::Application::SetAssetPath(base_ / "assets");
    engine::Application::SetPersistentDataPath(base_ / "data");
    engine::Application::SetDebugBuild(true);
    engine::Resources::UnloadAll();
    // Errors are stored with the prefix "E " and other levels with "L ". Logged compares whole
    // lines, so an expected text must include the prefix.
    engine::Console::SetSink([this](engine::LogLevel level, std::string_view line) {
      log_.push_back((level == engine::LogLevel::Error ? "E " : "L ") + std::string(line));
    });
    // With an empty prefix, a path given to Load is used as written until a test calls Init again.
    OrinFileManager::Init("");
    scene_.MakeCurrent();
  }
  void TearDown() override {
    // The sink captures this fixture and outlives it unless it is cleared here; a later log line
    // would then write to a destroyed log_.
    engine::Console::SetSink({});
    fs::remove_all(base_);
  }

  // Runs frames until the file has loaded or failed, at most `frames` of them, a little
  // real time apart so that the loopback server can answer.
  void RunUntilSettled(const OrinFile& file, int frames = 3000) {
    // Reaching the frame limit is not reported here; the caller's checks must notice it. With the
    // defaults the limit is at least 6 s of real time (3000 × 2 ms) but 300 s of scene time (3000
    // × 0.1 s).
    for (int i = 0; i < frames && file.IsLoading(); ++i) {
      std::this_thread::sleep_for(frameGap_);
      host_.Step();
    }
  }
  bool Logged(std::string_view line) const { return std::find(log_.begin(), log_.end(), line) != log_.end(); }

  fs::path base_;
  std::chrono::milliseconds frameGap_{2};
  std::vector<std::string> log_;
  engine::Scene scene_{7};
  // Takes scene_ in its initializer, so scene_ must stay declared above it. Each step advances
  // scene time by 0.1 s, whatever frameGap_ is.
  engine::HeadlessHost host_{scene_, 0.1f};
  LoopbackHttpServer server_;
};

TEST_F(OrinFileManagerTest, ManagerIsCreatedOnFirstUseAsTheFileManagerObject) {
  EXPECT_EQ(scene_.Find("FileManager"), nullptr);
  OrinFileManager* manager = OrinFileManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(scene_.Find("FileManager"), &manager->gameObject());
  EXPECT_EQ(OrinFileManager::GetInstance(), manager);
  // This is 32 × 1024 × 1024, in the same unit as MemSize(), where the 1x1 picture counts as 1.
  EXPECT_EQ(OrinFileManager::MaxMemSize(), 33554432);
  // With no file registered there is nothing to wait for, so the answer is true.
  EXPECT_TRUE(OrinFileManager::IsLoadEndAll(false));
}

TEST_F(OrinFileManagerTest, ResourceCsvIsLookedUpWithoutItsExtensionAndLoadsAtOnce) {
  OrinFileManager::Init("Data/");
  OrinFile* file = OrinFileManager::Load("Setting.csv", FILE_TYPE::CSV, LOAD_TYPE::DEFAULT);
  EXPECT_EQ(file->Path(), "Data/Setting.csv");
  EXPECT_TRUE(file->IsResources());
  EXPECT_TRUE(file->IsLoadEnd());
  EXPECT_FALSE(file->IsLoading());
  ASSERT_NE(file->Csv(), nullptr);
  EXPECT_EQ(file->Csv()->CsvLines()[0].ParseString(1), "ja.png");
  ASSERT_NE(file->TextResource(), nullptr);
  EXPECT_TRUE(Logged("L Load Start :Data/Setting"));
  EXPECT_TRUE(OrinFileManager::IsLoadEndAll(true));
}

TEST_F(OrinFileManagerTest, ResourceKindsAndTheirFailures) {
  OrinFile* text = OrinFileManager::Load("Data/notes.txt", FILE_TYPE::TEXT, LOAD_TYPE::DEFAULT);
  // Has the same path as the line above, so it finds the existing entry and its own kind, BYTES,
  // is ignored.
  OrinFile* bytes = OrinFileManager::Load("Data/notes.txt", FILE_TYPE::BYTES, LOAD_TYPE::DEFAULT);
  OrinFile* picture = OrinFileManager::Load("Texture/BG/room.png", FILE_TYPE::TEXTURE, LOAD_TYPE::DEFAULT);
  // Neither this sound nor the movie below exists in the asset folder, yet both end as loaded,
  // without content. A missing CSV, in contrast, is an error.
  OrinFile* silent = OrinFileManager::Load("Sound/none.wav", FILE_TYPE::SOUND, LOAD_TYPE::DEFAULT);
  OrinFile* movie = OrinFileManager::Load("Movie/intro.mp4", FILE_TYPE::MOVIE, LOAD_TYPE::DEFAULT);
  EXPECT_EQ(text->Text(), "notes");
  EXPECT_EQ(bytes, text) << "the first registration's kind stays";
  ASSERT_NE(picture->Texture(), nullptr);
  EXPECT_EQ(picture->MemSize(), 1);
  EXPECT_TRUE(silent->IsLoadEnd());
  EXPECT_EQ(silent->Sound(), nullptr);
  EXPECT_TRUE(movie->IsLoadEnd());
  EXPECT_TRUE(OrinFileManager::IsLoadEndAll(false));

  OrinFile* missing = OrinFileManager::Load("Data/absent.csv", FILE_TYPE::CSV, LOAD_TYPE::DEFAULT);
  // Fails although notes.txt exists: the extension is required, and ToResourceName turns a name
  // without one into an empty string.
  OrinFile* noExtension = OrinFileManager::Load("Data/notes", FILE_TYPE::TEXT, LOAD_TYPE::DEFAULT);
  for (OrinFile* failed : {missing, noExtension}) {
    EXPECT_TRUE(failed->IsLoadError());
    EXPECT_FALSE(failed->IsLoadEnd());
    EXPECT_FALSE(failed->IsLoading());
  }
  // Failed files are not loading any more but still hold this at false, so waiting for true alone
  // would not end after a failure.
  EXPECT_FALSE(OrinFileManager::IsLoadEndAll(false));
}

TEST_F(OrinFileManagerTest, ResourcePathsThatLeaveTheAssetFolderAreNotFound) {
  // Prefix and name join to "../outside.csv", which does exist next to the asset folder. The error
  // therefore comes from leaving the folder and not from an absent file.
  OrinFileManager::Init("../");
  OrinFile* escaped = OrinFileManager::Load("outside.csv", FILE_TYPE::CSV, LOAD_TYPE::DEFAULT);
  EXPECT_TRUE(escaped->IsLoadError());
  EXPECT_EQ(escaped->Csv(), nullptr);
  // Clears the prefix so that the absolute path below is passed on unchanged.
  OrinFileManager::Init("");
  OrinFile* absolute = OrinFileManager::Load((base_ / "outside.csv").string(), FILE_TYPE::CSV, LOAD_TYPE::DEFAULT);
  EXPECT_TRUE(absolute->IsLoadError());
}

TEST_F(OrinFileManagerTest, FailedFileLoadsAgainOnTheNextLoad) {
  OrinFile* file = OrinFileManager::Load("Data/later.txt", FILE_TYPE::TEXT, LOAD_TYPE::DEFAULT);
  ASSERT_TRUE(file->IsLoadError());
  WriteFile(base_ / "assets/Data/later.txt", "arrived");
  // The failed entry is reused instead of replaced, so pointers held by callers stay valid and see
  // the new state and text.
  EXPECT_EQ(OrinFileManager::Load("Data/later.txt", FILE_TYPE::TEXT, LOAD_TYPE::DEFAULT), file);
  EXPECT_TRUE(file->IsLoadEnd());
  EXPECT_FALSE(file->IsLoadError());
  EXPECT_EQ(file->Text(), "arrived");
}

TEST_F(OrinFileManagerTest, AddRegistersWithoutLoadingAndKeepsTheFirstRegistration) {
  OrinFile* added = OrinFileManager::Add("Data/notes.txt", FILE_TYPE::TEXT);
  EXPECT_FALSE(added->IsLoading());
  EXPECT_FALSE(added->IsLoadEnd());
  // -1 marks a file registered without a version; a CSV line that lacks the version cell gives 0
  // instead.
  EXPECT_EQ(added->Version(), -1);
  EXPECT_FALSE(OrinFileManager::IsLoadEndAll(false));
  // Names the registered path with version 5. The Load below starts from the existing entry, so
  // neither the 5 nor the kind TEXTURE replaces what Add stored.
  OrinCsvLineData line(0, "Language,Data/notes.txt,5");
  EXPECT_EQ(OrinFileManager::Load(line, FILE_TYPE::TEXTURE, LOAD_TYPE::DEFAULT), added);
  EXPECT_EQ(added->Version(), -1);
  EXPECT_EQ(added->FileType(), FILE_TYPE::TEXT);
}

TEST_F(OrinFileManagerTest, CsvLineRegistrationTakesPathAndVersionFromItsCells) {
  OrinFileManager::Init("Texture/");
  // Cell 1 is the path, to which the prefix is added, and cell 2 the version. Cell 0 plays no part
  // in either.
  OrinFile* twoCells = OrinFileManager::Load(OrinCsvLineData(0, "MyAdTexture,BG/room.png"), FILE_TYPE::TEXTURE,
                                             LOAD_TYPE::DEFAULT);
  EXPECT_EQ(twoCells->Path(), "Texture/BG/room.png");
  EXPECT_EQ(twoCells->Version(), 0);
  EXPECT_TRUE(twoCells->IsLoadEnd());
  // BG/other.png does not exist; the version comes from the registration and can be read whether
  // or not the load succeeds.
  OrinFile* versioned = OrinFileManager::Load(OrinCsvLineData(1, "Language,BG/other.png,3"), FILE_TYPE::TEXTURE,
                                              LOAD_TYPE::DEFAULT);
  EXPECT_EQ(versioned->Version(), 3);
}

TEST_F(OrinFileManagerTest, DownloadsAGoodFileOverFrames) {
  server_.SetRoute("/data/Setting.csv", Route::Ok("Language,ja.png\nMyAdURL,x\n"));
  OrinFileManager::Init(server_.Url("/data/"));
  OrinFile* file = OrinFileManager::Load("Setting.csv", FILE_TYPE::CSV, LOAD_TYPE::DEFAULT);
  EXPECT_FALSE(file->IsResources());
  // Load only starts the download. Without frames after it the file would stay in this state.
  EXPECT_TRUE(file->IsLoading());
  EXPECT_FALSE(OrinFileManager::IsLoadEndAll(false));
  RunUntilSettled(*file);
  ASSERT_TRUE(file->IsLoadEnd());
  // Two lines of text give three entries, because the empty rest after the final line feed counts
  // as a line.
  EXPECT_EQ(file->Csv()->CsvLines().size(), 3u);
  EXPECT_EQ(file->Csv()->CsvLines()[1].ParseString(0), "MyAdURL");
  EXPECT_TRUE(Logged("L Load Start :" + file->Path()));
  EXPECT_TRUE(Logged("L DownLoad End :" + file->Path()));
  EXPECT_TRUE(OrinFileManager::IsLoadEndAll(false));
}

TEST_F(OrinFileManagerTest, DownloadedPictureAndSoundAreDecoded) {
  server_.SetRoute("/bg.png", Route::Ok(Bytes(kPng1x1, sizeof kPng1x1)));
  server_.SetRoute("/se.wav", Route::Ok(Wav8BitMono(800)));
  // The transfer itself succeeds; the error expected below comes from content that cannot be
  // decoded as a picture.
  server_.SetRoute("/broken.png", Route::Ok("not a picture"));
  OrinFile* picture = OrinFileManager::Load(server_.Url("/bg.png"), FILE_TYPE::TEXTURE, LOAD_TYPE::DEFAULT);
  OrinFile* sound = OrinFileManager::Load(server_.Url("/se.wav"), FILE_TYPE::SOUND, LOAD_TYPE::DEFAULT);
  OrinFile* broken = OrinFileManager::Load(server_.Url("/broken.png"), FILE_TYPE::TEXTURE, LOAD_TYPE::DEFAULT);
  // The three downloads share the same frames, so stepping for the first also advances the others,
  // and later calls may return at once.
  for (OrinFile* file : {picture, sound, broken}) RunUntilSettled(*file);
  ASSERT_NE(picture->Texture(), nullptr);
  EXPECT_EQ(picture->MemSize(), 1);
  ASSERT_NE(sound->Sound(), nullptr);
  EXPECT_NEAR(sound->Sound()->length(), 0.1f, 1e-4f);
  EXPECT_TRUE(broken->IsLoadError());
}

TEST_F(OrinFileManagerTest, MissingDownloadFailsWithTheErrorAndTheUrl) {
  // No route is set for this path, and the server answers 404.
  OrinFile* file = OrinFileManager::Load(server_.Url("/missing.csv"), FILE_TYPE::CSV, LOAD_TYPE::DEFAULT);
  RunUntilSettled(*file);
  EXPECT_TRUE(file->IsLoadError());
  EXPECT_FALSE(file->IsLoadEnd());
  EXPECT_FALSE(file->IsLoading());
  EXPECT_TRUE(Logged("E HTTP error 404 :" + file->Path()));
  EXPECT_FALSE(OrinFileManager::IsLoadEndAll(false));
}

TEST_F(OrinFileManagerTest, BadSchemeFailsWithAClearError) {
  OrinFile* file = OrinFileManager::Load("ftp://127.0.0.1/Setting.csv", FILE_TYPE::CSV, LOAD_TYPE::DEFAULT);
  // Five frames are enough, since the scheme is refused without waiting for a server.
  RunUntilSettled(*file, 5);
  EXPECT_FALSE(file->IsResources());
  EXPECT_TRUE(file->IsLoadError());
  EXPECT_TRUE(Logged("E Unsupported URL scheme \"ftp\": only http and https can be downloaded :" + file->Path()));
}

TEST_F(OrinFileManagerTest, StalledDownloadTimesOutAfterTheSettingWithoutProgress) {
  server_.SetRoute("/stall.bin", Route::Stall(std::string(4000, 's')));
  OrinFileManager::GetInstance()->downloadTimeOut = 1.0f;  // ten frames of 0.1 s
  frameGap_ = std::chrono::milliseconds(20);                // 200 ms for the first bytes to come
  OrinFile* file = OrinFileManager::Load(server_.Url("/stall.bin"), FILE_TYPE::BYTES, LOAD_TYPE::DEFAULT);
  RunUntilSettled(*file);
  EXPECT_TRUE(file->IsLoadError());
  EXPECT_FALSE(file->IsLoading());
  EXPECT_TRUE(Logged("E DownLoad TimeOut :" + file->Path()));
  // A quarter was reported before the stall, which shows that the time-out struck a download that
  // had begun and not one that never connected.
  EXPECT_TRUE(Logged("L " + file->Path() + " : 0.25")) << testing::PrintToString(log_);
  EXPECT_EQ(engine::Downloader::Of(scene_).activeCount(), 0u) << "the download is closed";
}

TEST_F(OrinFileManagerTest, ProgressRestartsTheTimeOut) {
  server_.SetRoute("/slow.txt", Route::Trickle(std::string(100, 't'), 60));
  OrinFileManager::GetInstance()->downloadTimeOut = 2.0f;  // twenty frames of 0.1 s
  frameGap_ = std::chrono::milliseconds(20);                // bytes arrive every three frames
  OrinFile* file = OrinFileManager::Load(server_.Url("/slow.txt"), FILE_TYPE::TEXT, LOAD_TYPE::DEFAULT);
  RunUntilSettled(*file);
  // Gaps of three frames are about 0.3 s of scene time, far below the limit of 2 s. Only a
  // time-out counted from the start, and not from the last progress, would end this download
  // early.
  EXPECT_GT(scene_.time().time(), 2.0f) << "the whole download took longer than the time-out";
  ASSERT_TRUE(file->IsLoadEnd()) << testing::PrintToString(log_);
  EXPECT_EQ(file->Text(), std::string(100, 't'));
}

TEST_F(OrinFileManagerTest, VersionedReDownloadIsServedFromTheCache) {
  server_.SetRoute("/Setting.csv", Route::Ok("Language,ja.png\n"));
  OrinFile* first = OrinFileManager::Load(OrinCsvLineData(0, "x," + server_.Url("/Setting.csv") + ",4"),
                                          FILE_TYPE::CSV, LOAD_TYPE::DEFAULT);
  RunUntilSettled(*first);
  ASSERT_TRUE(first->IsLoadEnd());
  EXPECT_TRUE(fs::exists(base_ / "data/cache"));
  EXPECT_EQ(server_.Hits("/Setting.csv"), 1);

  // A new run: a fresh scene and manager, the same URL and version.
  engine::Scene nextRun(8);
  nextRun.MakeCurrent();
  scene_.Destroy(&OrinFileManager::GetInstance()->gameObject());
  host_.Step();
  // Tells the two sources apart: an answer from the server would put "Changed" in the first cell
  // and raise the hit count to 2.
  server_.SetRoute("/Setting.csv", Route::Ok("Changed,on the server\n"));
  OrinFile* again = OrinFileManager::Load(OrinCsvLineData(0, "x," + server_.Url("/Setting.csv") + ",4"),
                                          FILE_TYPE::CSV, LOAD_TYPE::DEFAULT);
  EXPECT_NE(nextRun.Find("FileManager"), nullptr);
  ASSERT_TRUE(again->IsLoadEnd()) << "served from the cache within the call, no frame needed";
  EXPECT_EQ(again->Csv()->CsvLines()[0].ParseString(0), "Language");
  EXPECT_EQ(server_.Hits("/Setting.csv"), 1);
  // nextRun is destroyed when this test body ends, before TearDown, so it must not remain the
  // current scene.
  scene_.MakeCurrent();
}

TEST_F(OrinFileManagerTest, TwoLoadsDuringOneLoadStartOneTask) {
  server_.SetRoute("/slow.txt", Route::Trickle("0123456789012345678901234567890123456789", 10));
  OrinFile* first = OrinFileManager::Load(server_.Url("/slow.txt"), FILE_TYPE::TEXT, LOAD_TYPE::DEFAULT);
  // One frame puts the second Load in the middle of the transfer instead of directly after the
  // first call.
  host_.Step();
  OrinFile* second = OrinFileManager::Load(server_.Url("/slow.txt"), FILE_TYPE::TEXT, LOAD_TYPE::DEFAULT);
  EXPECT_EQ(first, second);
  RunUntilSettled(*first);
  EXPECT_TRUE(first->IsLoadEnd());
  EXPECT_EQ(server_.Hits("/slow.txt"), 1);
  // Counting start lines catches a second task even if it never got as far as a request to the
  // server.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "L Load Start :" + first->Path()), 1);
  EXPECT_EQ(OrinFileManager::Load(server_.Url("/slow.txt"), FILE_TYPE::TEXT, LOAD_TYPE::DEFAULT), first);
  EXPECT_EQ(server_.Hits("/slow.txt"), 1) << "a loaded file is never reloaded";
}

TEST_F(OrinFileManagerTest, MovieFileEndsLoadedWithNoContent) {
  server_.SetRoute("/intro.mp4", Route::Ok(std::string(300, 'm')));
  OrinFile* whole = OrinFileManager::Load(server_.Url("/intro.mp4"), FILE_TYPE::MOVIE, LOAD_TYPE::DEFAULT);
  RunUntilSettled(*whole);
  EXPECT_TRUE(whole->IsLoadEnd());
  // The 300 bytes sent by the server are not kept: a movie is marked as loaded but exposes no data
  // and uses no counted memory.
  EXPECT_TRUE(whole->Bytes().empty());
  EXPECT_TRUE(whole->Text().empty());
  EXPECT_EQ(whole->MemSize(), 0);

  // The query makes this a different path and therefore a new registration; with the plain URL,
  // Load would return the finished file above and ignore STREMAING.
  OrinFile* streamed = OrinFileManager::Load(server_.Url("/intro.mp4?stream"), FILE_TYPE::MOVIE, LOAD_TYPE::STREMAING);
  EXPECT_TRUE(streamed->IsStreamingType());
  EXPECT_TRUE(streamed->IsLoadEnd()) << "a streamed movie obtains nothing and ends at once";
  EXPECT_TRUE(Logged("L DownLoad End :" + streamed->Path()));
}

TEST_F(OrinFileManagerTest, StreamedSoundIsReadyOnceItsDataHaveArrived) {
  server_.SetRoute("/voice.wav", Route::Ok(Wav8BitMono(4000)));
  OrinFile* file = OrinFileManager::Load(server_.Url("/voice.wav"), FILE_TYPE::SOUND, LOAD_TYPE::STREMAING);
  EXPECT_TRUE(file->IsStreamingType());
  RunUntilSettled(*file);
  ASSERT_TRUE(file->IsLoadEnd());
  ASSERT_NE(file->Sound(), nullptr);
  // 4000 frames at 8000 per second make 0.5 s.
  EXPECT_NEAR(file->Sound()->length(), 0.5f, 1e-4f);

  OrinFile* missing = OrinFileManager::Load(server_.Url("/nothing.wav"), FILE_TYPE::SOUND, LOAD_TYPE::STREMAING);
  RunUntilSettled(*missing);
  EXPECT_TRUE(missing->IsLoadError()) << "a failed stream ends instead of waiting for ever";
}

TEST_F(OrinFileManagerTest, ReleaseStepKeepsFilesInUse) {
  // The picture's size of 1 is already over a limit of 0, so only its being in use keeps the
  // texture through the frames below.
  OrinFileManager::SetMaxMemSize(0);
  OrinFile* picture = OrinFileManager::Load("Texture/BG/room.png", FILE_TYPE::TEXTURE, LOAD_TYPE::DEFAULT);
  host_.RunFrames(3);
  EXPECT_NE(picture->Texture(), nullptr) << "every file counts as in use";
}

// What the step does with files out of use: below the limit they keep their texture, at it
// the oldest listed one gives it up.
TEST_F(OrinFileManagerTest, ReleaseStepReleasesFilesOutOfUseAtTheLimit) {
  OrinFile* picture = OrinFileManager::Load("Texture/BG/room.png", FILE_TYPE::TEXTURE, LOAD_TYPE::DEFAULT);
  host_.RunFrames(3);
  ASSERT_NE(picture->Texture(), nullptr);
  // The predicate answers whether a file is in use; returning false makes each file a candidate
  // for release.
  auto outOfUse = [](const OrinFile&) { return false; };
  // With a size of 1 the limit is 2 here and the texture stays. Lowering it to 1 below makes size
  // and limit equal, which is enough for release.
  OrinFileManager::SetMaxMemSize(picture->MemSize() + 1);
  OrinFileManager::GetInstance()->ReleaseUnusedTextures(outOfUse);
  EXPECT_NE(picture->Texture(), nullptr) << "below the limit";
  OrinFileManager::SetMaxMemSize(picture->MemSize());
  OrinFileManager::GetInstance()->ReleaseUnusedTextures(outOfUse);
  EXPECT_EQ(picture->Texture(), nullptr) << "at the limit";
  EXPECT_EQ(picture->MemSize(), 0);
}

// The extension is taken from the last path component and then deleted wherever it occurs, so
// "x.png/y.png" loses it twice and becomes "x/y". A dot in a folder name does not count, and a
// file name without an extension gives an empty result.
TEST(OrinFileResourceName, DeletesTheExtensionOfTheFileName) {
  EXPECT_EQ(OrinFile::ToResourceName("a/b.csv"), "a/b");
  EXPECT_EQ(OrinFile::ToResourceName("Texture/BG/room.png"), "Texture/BG/room");
  EXPECT_EQ(OrinFile::ToResourceName("x.png/y.png"), "x/y");
  EXPECT_EQ(OrinFile::ToResourceName("dir.v2/file"), "");
  EXPECT_EQ(OrinFile::ToResourceName("file"), "");
}

}  // namespace
