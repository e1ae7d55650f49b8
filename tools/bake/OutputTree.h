#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The folder the baked assets go to; every write names a path relative to it and
// creates the folders on the way.
class OutputTree {
 public:
  explicit OutputTree(std::filesystem::path root) : root_(std::move(root)) {}

  void WriteText(std::string_view relativePath, const std::string& text) const;
  void WriteBytes(std::string_view relativePath, const std::vector<std::uint8_t>& bytes) const;
  // The full path of a file to write, its folders created (for a program that writes it).
  std::filesystem::path Prepare(std::string_view relativePath) const;

 private:

  std::filesystem::path root_;
};
