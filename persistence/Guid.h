#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A 128-bit identifier, kept in the order of its text form.
class Guid {
 public:
  Guid() = default;
  explicit Guid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

  // A random (version 4, RFC 4122 variant) identifier from the system's secure generator.
  static Guid NewGuid();
  // Reads the standard text forms: 32 digits, 8-4-4-4-12 with hyphens, and the latter in
  // braces or parentheses; digits in either case, white space around it allowed.
  // Anything else throws FormatError.
  static Guid Parse(std::string_view text);

  // The 36-character form: lower-case digits in groups of 8-4-4-4-12 joined by hyphens.
  std::string ToString() const;
  bool operator==(const Guid&) const = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};
