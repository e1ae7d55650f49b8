#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/engine/net/LoopbackHttpServer.h"

// Serves a folder of the build's asset tree over HTTP on 127.0.0.1: every file under it at
// its path relative to the tree ("/Story/Setting.csv"), as a web server of the story would.
class AssetFolderServer {
 public:
  AssetFolderServer(const std::filesystem::path& assets, const std::string& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // Appended, not "/" + path: GCC 12's optimizer sees an overlap there that is not
      // (-Wrestrict), which fails the release build.
      std::string route = "/";
      route += std::filesystem::relative(entry.path(), assets).generic_string();
      server_.SetRoute(route, LoopbackHttpServer::Route::Ok(std::move(body)));
    }
  }

  // Serves the file at `route` ten bytes at a time, each after `milliseconds`.
  void Trickle(const std::filesystem::path& assets, const std::string& route, int milliseconds) {
    std::ifstream in(assets / route.substr(1), std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    server_.SetRoute(route, LoopbackHttpServer::Route::Trickle(std::move(body), milliseconds));
  }

  std::string Url(const std::string& path) const { return server_.Url(path); }
  int Hits(const std::string& path) { return server_.Hits(path); }

 private:
  LoopbackHttpServer server_;
};
