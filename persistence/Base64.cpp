/*
 * Converts between bytes and Base64 text with OpenSSL, checking the text strictly before decoding.
 * Decode depends on the order of its checks: the length makes the padding count meaningful, and
 * the digits must be valid before the last one's bits are examined.
 */
#include "persistence/Base64.h"

#include <openssl/evp.h>

#include "persistence/FormatError.h"

namespace {

// The value of a Base64 digit, or -1.
int DigitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Stops at two; a third '=' stays among the digits, where CheckDigits rejects it.
std::size_t CountPadding(std::string_view text) {
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  return padding;
}

void CheckDigits(std::string_view digits) {
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (DigitValue(digits[i]) < 0) {
      throw FormatError("Base64: invalid character at position " + std::to_string(i) +
                        (digits[i] == '=' ? " (padding before the end)" : ""));
    }
  }
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  // Rounds up to whole groups of three: 4 bytes give 4 * (6 / 3) = 8 characters.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return text;
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) {
    throw FormatError("Base64: the length " + std::to_string(text.size()) + " is not a multiple of 4");
  }
  if (text.empty()) return {};
  std::size_t padding = CountPadding(text);
  // At least 4 characters less at most 2 of padding leave a last digit to read.
  std::string_view digits = text.substr(0, text.size() - padding);
  CheckDigits(digits);
  // The bits of the last digit beyond the last byte must be zero (the encoding is unique).
  int last = DigitValue(digits.back());
  if ((padding == 1 && (last & 0x3) != 0) || (padding == 2 && (last & 0xf) != 0)) {
    throw FormatError("Base64: the last character carries bits beyond the data");
  }
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (decoded < 0) throw FormatError("Base64: the text cannot be decoded");
  // The decoder counts padding as zero bytes: "QUI=" decodes to 3, and removing 1 leaves the 2
  // real ones.
  bytes.resize(static_cast<std::size_t>(decoded) - padding);
  return bytes;
}
