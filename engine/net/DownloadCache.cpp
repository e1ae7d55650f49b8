#include "engine/net/DownloadCache.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/Application.h"

namespace engine {

namespace {

std::string Sha256Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const char> content) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    if (!stream.write(content.data(), static_cast<std::streamsize>(content.size())) || !stream.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

DownloadCache::DownloadCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path DownloadCache::DefaultFolder() { return Application::persistentDataPath() / "cache"; }

std::filesystem::path DownloadCache::EntryPath(std::string_view url, std::string_view suffix) const {
  return folder_ / (Sha256Hex(url) + std::string(suffix));
}

// The record holds the version on its first line and the URL on the second, so that a
// hash collision can never serve another address's body.
std::optional<std::vector<std::uint8_t>> DownloadCache::Find(std::string_view url, int version) const {
  std::ifstream record(EntryPath(url, ".meta"));
  std::string storedVersion;
  std::string storedUrl;
  if (!std::getline(record, storedVersion) || !std::getline(record, storedUrl)) return std::nullopt;
  if (storedVersion != std::to_string(version) || storedUrl != url) return std::nullopt;
  try {
    std::ifstream body(EntryPath(url, ".data"), std::ios::binary);
    if (!body) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(body)), std::istreambuf_iterator<char>());
    if (body.bad()) return std::nullopt;
    return bytes;
  } catch (const std::exception&) {  // an unreadable entry is a miss: the file is downloaded again
    return std::nullopt;
  }
}

bool DownloadCache::Store(std::string_view url, int version, std::span<const std::uint8_t> body) const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return false;
  // The old record goes first, so that a new body is never paired with a stale record.
  std::filesystem::remove(EntryPath(url, ".meta"), error);
  const std::string record = std::to_string(version) + "\n" + std::string(url) + "\n";
  return WriteFileAtomically(EntryPath(url, ".data"),
                             {reinterpret_cast<const char*>(body.data()), body.size()}) &&
         WriteFileAtomically(EntryPath(url, ".meta"), record);
}

}  // namespace engine
