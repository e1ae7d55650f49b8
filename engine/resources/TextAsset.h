#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A text or binary file of the asset folder, as read from disk.
class TextAsset {
 public:
  TextAsset(std::string name, std::vector<std::uint8_t> bytes);

  const std::string& name() const { return name_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  // The content as UTF-8 text, without a leading byte-order mark.
  std::string_view text() const;

 private:
  std::string name_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
