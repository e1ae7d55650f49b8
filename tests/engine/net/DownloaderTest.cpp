/*
 * Runs the downloader and its versioned cache against local HTTP and HTTPS servers, so nothing
 * outside the machine is needed. The fixture sets up three routes and an empty cache folder. A
 * test starts a request with Get or GetCached, calls Poll repeatedly until the download ends or a
 * time budget is gone, then reads the outcome from the returned download. Rejected addresses and
 * cache hits are already over when the call returns, so those tests look at the result without
 * polling.
 */
#include "engine/net/Downloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/net/Download.h"
#include "engine/net/DownloadCache.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/engine/net/LoopbackTlsServer.h"

namespace {

namespace fs = std::filesystem;

class DownloaderTest : public testing::Test {
 protected:
  // The process id and test name keep runs side by side out of each other's folder. Clearing it
  // first matters because a leftover entry would turn an expected request into a cache hit.
  void SetUp() override {
    cacheFolder_ = std::filesystem::temp_directory_path() /
                   ("dice-net-cache-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(cacheFolder_);
    downloader_.cacheFolder = cacheFolder_;
    server_.SetRoute("/good.txt", LoopbackHttpServer::Route::Ok("hello, loopback"));
    server_.SetRoute("/big.bin", LoopbackHttpServer::Route::Ok(std::string(5000, 'b')));
    server_.SetRoute("/stall.bin", LoopbackHttpServer::Route::Stall(std::string(4000, 's')));
  }
  void TearDown() override { std::filesystem::remove_all(cacheFolder_); }

  // Polls as the frame loop would, until the download ends or the wall-clock budget is gone.
  void RunUntilEnded(const engine::Download& download, double seconds = 10.0) {
    // Running out of time is not reported here: the loop just returns with the download still
    // running, and the caller's check of isDone or isError then fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (download.isRunning() && std::chrono::steady_clock::now() < deadline) {
      downloader_.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  LoopbackHttpServer server_;
  engine::Downloader downloader_;
  std::filesystem::path cacheFolder_;
};

TEST_F(DownloaderTest, DownloadsAGoodFile) {
  auto download = downloader_.Get(server_.Url("/good.txt"));
  EXPECT_TRUE(download->isRunning());
  RunUntilEnded(*download);
  ASSERT_TRUE(download->isDone()) << download->error();
  EXPECT_EQ(download->text(), "hello, loopback");
  EXPECT_EQ(download->responseCode(), 200);
  EXPECT_FLOAT_EQ(download->progress(), 1.0f);
  EXPECT_EQ(downloader_.activeCount(), 0u);
}

TEST_F(DownloaderTest, MissingFileFailsWithItsStatus) {
  auto download = downloader_.Get(server_.Url("/missing.txt"));
  RunUntilEnded(*download);
  ASSERT_TRUE(download->isError());
  EXPECT_EQ(download->error(), "HTTP error 404");
  EXPECT_EQ(download->responseCode(), 404);
}

TEST_F(DownloaderTest, OnlyHttpAndHttpsAreDownloaded) {
  // Each address is refused inside Get itself, so the error is there before any Poll and nothing
  // joins the active downloads. The empty string and the one without a scheme take the same path.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://a/b", "no-scheme", ""}) {
    auto download = downloader_.Get(url);
    EXPECT_TRUE(download->isError()) << url;
    EXPECT_NE(download->error().find("only http and https"), std::string::npos) << download->error();
  }
  EXPECT_EQ(downloader_.activeCount(), 0u);
  EXPECT_TRUE(engine::Downloader::IsAllowedScheme("HTTPS://example.org/"));
}

TEST_F(DownloaderTest, BodyOverTheLimitFails) {
  // The body is 5000 bytes, five times this limit.
  downloader_.maxBytes = 1000;
  auto download = downloader_.Get(server_.Url("/big.bin"));
  RunUntilEnded(*download);
  ASSERT_TRUE(download->isError());
  EXPECT_NE(download->error().find("limit of 1000 bytes"), std::string::npos) << download->error();
}

TEST_F(DownloaderTest, VersionedDownloadIsServedFromTheCacheThenReplacedByANewVersion) {
  auto first = downloader_.GetCached(server_.Url("/good.txt"), 3);
  RunUntilEnded(*first);
  ASSERT_TRUE(first->isDone());
  EXPECT_FALSE(first->fromCache());
  EXPECT_EQ(server_.Hits("/good.txt"), 1);

  // The server's answer changes while the version stays 3, so getting the old text back, with the
  // hit count still 1, shows that no request was sent.
  server_.SetRoute("/good.txt", LoopbackHttpServer::Route::Ok("changed on the server"));
  auto again = downloader_.GetCached(server_.Url("/good.txt"), 3);
  EXPECT_TRUE(again->isDone());
  EXPECT_TRUE(again->fromCache());
  EXPECT_EQ(again->text(), "hello, loopback");
  EXPECT_EQ(server_.Hits("/good.txt"), 1);

  // A new version number misses the cache and fetches again. Storing version 4 also drops version
  // 3 of the same address.
  auto newer = downloader_.GetCached(server_.Url("/good.txt"), 4);
  RunUntilEnded(*newer);
  ASSERT_TRUE(newer->isDone());
  EXPECT_EQ(newer->text(), "changed on the server");
  EXPECT_EQ(server_.Hits("/good.txt"), 2);
  EXPECT_FALSE(engine::DownloadCache(cacheFolder_).Find(server_.Url("/good.txt"), 3));
  EXPECT_TRUE(engine::DownloadCache(cacheFolder_).Find(server_.Url("/good.txt"), 4));
}

TEST_F(DownloaderTest, PlainAndFailedDownloadsAreNotCached) {
  auto plain = downloader_.Get(server_.Url("/good.txt"));
  RunUntilEnded(*plain);
  // Asked for through the cache, but a 404 must leave no entry behind.
  auto missing = downloader_.GetCached(server_.Url("/missing.txt"), 1);
  RunUntilEnded(*missing);
  EXPECT_FALSE(engine::DownloadCache(cacheFolder_).Find(server_.Url("/good.txt"), 0));
  EXPECT_FALSE(engine::DownloadCache(cacheFolder_).Find(server_.Url("/missing.txt"), 1));
  // Had the failure been stored, this download would be over at once. Running means that a new
  // request was started.
  auto retry = downloader_.GetCached(server_.Url("/missing.txt"), 1);
  EXPECT_TRUE(retry->isRunning());
  retry->Close();
}

TEST_F(DownloaderTest, StalledDownloadReportsPartialProgressAndCanBeClosed) {
  auto download = downloader_.Get(server_.Url("/stall.bin"));
  // This route never finishes, so RunUntilEnded would use up its whole budget. The loop waits for
  // the first quarter instead: 1000 of 4000 bytes, hence a progress of 0.25.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (download->bytesReceived() < 1000 && std::chrono::steady_clock::now() < deadline) {
    downloader_.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(download->bytesReceived(), 1000u);
  EXPECT_EQ(download->contentLength(), 4000);
  EXPECT_FLOAT_EQ(download->progress(), 0.25f);
  EXPECT_TRUE(download->isRunning());
  // Closing counts as an error and takes the download off the active list at once, with no further
  // Poll.
  download->Close();
  EXPECT_TRUE(download->isError());
  EXPECT_EQ(downloader_.activeCount(), 0u);
}

TEST_F(DownloaderTest, HttpsChecksTheServerCertificate) {
  // SetUp removed this folder, and the TLS server opens its certificate file with fopen, which
  // does not create directories.
  fs::create_directories(cacheFolder_);
  const fs::path certificate = cacheFolder_ / "server.pem";
  LoopbackTlsServer server("secret over tls", certificate);

  auto untrusted = downloader_.Get(server.Url("/data.txt"));
  RunUntilEnded(*untrusted);
  ASSERT_TRUE(untrusted->isError()) << "a self-signed certificate is refused";
  EXPECT_NE(untrusted->error().find("certificate"), std::string::npos) << untrusted->error();
  EXPECT_TRUE(untrusted->bytes().empty());

  // The server's own certificate becomes the trusted bundle. The server and address are the same
  // as before, so the trust setting is what turns refusal into success.
  downloader_.caBundle = certificate;
  auto trusted = downloader_.Get(server.Url("/data.txt"));
  RunUntilEnded(*trusted);
  ASSERT_TRUE(trusted->isDone()) << trusted->error();
  EXPECT_EQ(trusted->text(), "secret over tls");
}

TEST(DownloadCache, KeepsOneEntryPerAddressAndChecksTheAddress) {
  const auto folder = std::filesystem::temp_directory_path() / ("dice-cache-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  engine::DownloadCache cache(folder);
  const std::vector<std::uint8_t> body = {1, 2, 3};
  // One entry is stored, then looked up with the right key, with another version and with another
  // address. Both near misses must find nothing.
  ASSERT_TRUE(cache.Store("http://a/x", 2, body));
  EXPECT_EQ(cache.Find("http://a/x", 2), body);
  EXPECT_FALSE(cache.Find("http://a/x", 1));
  EXPECT_FALSE(cache.Find("http://a/y", 2));
  std::filesystem::remove_all(folder);
}

}  // namespace
