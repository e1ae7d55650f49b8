/*
 * Creates, parses and prints identifiers held as 16 bytes in text order, so the first two digits
 * are byte 0 and no group is swapped. Parse reduces each accepted form to 32 digits and pairs them
 * into bytes; ToString prints a form that Parse reads back.
 */
#include "persistence/Guid.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include "persistence/CryptoError.h"
#include "persistence/FormatError.h"

namespace {

constexpr char kDigits[] = "0123456789abcdef";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view space = " \t\r\n\v\f";
  std::size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The 32 digits of a hyphenated (36-character) or plain (32-character) body, or empty.
std::string DigitsOf(std::string_view body) {
  // Only the length is checked here; characters that are not digits are refused by HexValue in
  // Parse.
  if (body.size() == 32) return std::string(body);
  if (body.size() != 36) return {};
  std::string digits;
  for (std::size_t i = 0; i < body.size(); ++i) {
    bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
    // Refuses both a missing hyphen at one of the four places and a hyphen anywhere else.
    if (hyphenPlace != (body[i] == '-')) return {};
    if (!hyphenPlace) digits.push_back(body[i]);
  }
  return digits;
}

}  // namespace

Guid Guid::NewGuid() {
  std::array<std::uint8_t, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw CryptoError(ERR_error_string(ERR_get_error(), nullptr));
  }
  // The upper half of byte 6 becomes the version: 0xAB turns into 0x4B. In byte 8 the top two bits
  // become 10, so 0xFF turns into 0xBF.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  return Guid(bytes);
}

Guid Guid::Parse(std::string_view text) {
  std::string_view body = Trim(text);
  // 38 is the hyphenated form plus its two brackets, so 32 plain digits in braces (34 characters)
  // are refused.
  bool wrapped = body.size() == 38 && ((body.front() == '{' && body.back() == '}') || (body.front() == '(' && body.back() == ')'));
  if (wrapped) body = body.substr(1, 36);
  std::string digits = wrapped && body.size() != 36 ? std::string() : DigitsOf(body);
  std::array<std::uint8_t, 16> bytes{};
  bool valid = digits.size() == 32;
  for (std::size_t i = 0; valid && i < 16; ++i) {
    int high = HexValue(digits[2 * i]);
    int low = HexValue(digits[2 * i + 1]);
    valid = high >= 0 && low >= 0;
    // The digits "a7" give 10 * 16 + 7 = 167. After a bad digit this value is meaningless, but the
    // loop ends and the throw follows before it is used.
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  if (!valid) throw FormatError("GUID: \"" + std::string(text.substr(0, 64)) + "\" is not a GUID text");
  return Guid(bytes);
}

std::string Guid::ToString() const {
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kDigits[bytes_[i] >> 4]);
    text.push_back(kDigits[bytes_[i] & 0xF]);
  }
  return text;
}
