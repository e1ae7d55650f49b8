/*
 * Converts between UTF-8 and UTF-16LE one code point at a time. NextCodePoint is the single UTF-8
 * reader, shared by EncodeLE and CodeUnitCount, so the count is always half the encoded byte
 * length. DecodeLE goes the other way, joining surrogate pairs and writing through AppendUtf8.
 * Malformed input is replaced rather than reported, so it does not survive a round trip.
 */
#include "persistence/Utf16.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the code point at text[position] and advances position past it; a malformed
// sequence yields U+FFFD and consumes its first byte only.
char32_t NextCodePoint(std::string_view text, std::size_t& position) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(position);
  // The high bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray
  // continuation byte, or 0xF8 and above, gives 0.
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || position + length > text.size()) {
    ++position;
    return kReplacement;
  }
  // The mask strips the length bits from the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. For C3 A9 that leaves 3, and (3 << 6) | 0x29 is U+00E9.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(byte(position + i))) {
      ++position;
      return kReplacement;
    }
    code = (code << 6) | (byte(position + i) & 0x3F);
  }
  // Indexed by length: the smallest code point that needs that many bytes. It rejects overlong
  // forms such as C0 80, which would decode to 0.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++position;
    return kReplacement;
  }
  position += length;
  return code;
}

void AppendUnit(std::vector<std::uint8_t>& bytes, char32_t unit) {
  bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
}

void AppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (code >> 6)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | (code >> 12)));
    text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (code >> 18)));
    text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

std::vector<std::uint8_t> Utf16::EncodeLE(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  // An upper bound: no UTF-8 byte, malformed or not, yields more than one two-byte unit on
  // average.
  bytes.reserve(text.size() * 2);
  for (std::size_t position = 0; position < text.size();) {
    char32_t code = NextCodePoint(text, position);
    if (code < 0x10000) {
      AppendUnit(bytes, code);
    } else {
      // U+1F600 leaves 0xF600; its top ten bits give D83D and its low ten DE00.
      code -= 0x10000;
      AppendUnit(bytes, 0xD800 + (code >> 10));
      AppendUnit(bytes, 0xDC00 + (code & 0x3FF));
    }
  }
  return bytes;
}

std::string Utf16::DecodeLE(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t units = bytes.size() / 2;
  auto unit = [&](std::size_t i) { return static_cast<char32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
  for (std::size_t i = 0; i < units; ++i) {
    char32_t code = unit(i);
    // A high surrogate is joined only with a low one right after it. An unpaired surrogate becomes
    // U+FFFD and the next unit is decoded on its own.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = kReplacement;
    }
    AppendUtf8(text, code);
  }
  // An odd last byte is half a unit and becomes one U+FFFD.
  if (bytes.size() % 2 != 0) AppendUtf8(text, kReplacement);
  return text;
}

std::size_t Utf16::CodeUnitCount(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t position = 0; position < text.size();) units += NextCodePoint(text, position) < 0x10000 ? 1 : 2;
  return units;
}
