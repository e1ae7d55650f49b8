/*
 * Walks a borrowed byte span from front to back, moving its position after each successful read.
 * The bytes are not copied, so they must outlive the reader.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "persistence/FormatError.h"

// Reads numbers in little-endian order from a byte record; reading past its end throws
// FormatError.
class LittleEndianReader {
 public:
  explicit LittleEndianReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::int32_t ReadInt32() {
    // A refused read leaves the position where it was.
    if (remaining() < 4) {
      throw FormatError("record: 4 bytes wanted at offset " + std::to_string(position_) + " of " +
                        std::to_string(bytes_.size()));
    }
    std::uint32_t bits = 0;
    // The bytes 2A 01 00 00 give 42 + (1 << 8) = 298.
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
    position_ += 4;
    return static_cast<std::int32_t>(bits);
  }
  std::size_t remaining() const { return bytes_.size() - position_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};
