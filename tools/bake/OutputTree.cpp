/*
 * Writes text or bytes to files below a root folder, creating parent folders first and replacing a
 * file that already exists.
 */
#include "tools/bake/OutputTree.h"

#include <fstream>
#include <stdexcept>

std::filesystem::path OutputTree::Prepare(std::string_view relativePath) const {
  std::filesystem::path path = root_ / std::filesystem::path(relativePath);
  std::filesystem::create_directories(path.parent_path());
  return path;
}

void OutputTree::WriteText(std::string_view relativePath, const std::string& text) const {
  std::filesystem::path path = Prepare(relativePath);
  // Binary mode keeps "\n" as one byte on every platform, so the output is the same everywhere.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // The stream does not throw by itself; a failed open also shows up here, since writing to an
  // unopened stream leaves it failed.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void OutputTree::WriteBytes(std::string_view relativePath, const std::vector<std::uint8_t>& bytes) const {
  std::filesystem::path path = Prepare(relativePath);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}
