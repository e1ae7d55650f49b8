#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Downloaded bodies kept on disk by URL and version. One entry per URL: a download of
// another version replaces it. Entries are written to a temporary file and renamed, so a
// crash never leaves a half-written body behind a valid record.
class DownloadCache {
 public:
  explicit DownloadCache(std::filesystem::path folder);

  // The folder under the persistent data path that the program uses.
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& folder() const { return folder_; }
  std::optional<std::vector<std::uint8_t>> Find(std::string_view url, int version) const;
  // False when the entry cannot be written (the download itself still succeeded).
  bool Store(std::string_view url, int version, std::span<const std::uint8_t> body) const;

 private:
  std::filesystem::path EntryPath(std::string_view url, std::string_view suffix) const;

  std::filesystem::path folder_;
};

}  // namespace engine
