#pragma once

#include <cstdint>
#include <vector>

// Builds a byte record in memory, numbers in little-endian order.
class LittleEndianWriter {
 public:
  void WriteInt32(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(bits >> shift));
  }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};
