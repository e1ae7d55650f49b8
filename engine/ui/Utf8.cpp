/*
 * Converts between UTF-8 bytes and code points. Decode reads a lead byte, gathers its continuation
 * bytes and checks the result, putting U+FFFD in place of malformed input, so it does not fail.
 * Length counts what Decode returns, replacements included.
 */
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Returns 0 for a byte that cannot start a sequence: a continuation byte (0x80 to 0xBF) or 0xF8
// and above.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The smallest code point that needs this many bytes. Lower results are overlong forms: C0 80
// decodes to 0, below 0x80, and is replaced.
char32_t MinimumFor(int length) {
  switch (length) {
    case 2: return 0x80;
    case 3: return 0x800;
    case 4: return 0x10000;
    default: return 0;
  }
}

}  // namespace

std::vector<char32_t> Utf8::Decode(std::string_view text) {
  std::vector<char32_t> result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    int length = SequenceLength(lead);
    if (length == 0) {
      result.push_back(kReplacement);
      ++i;
      continue;
    }
    // The shift leaves the lead byte's payload bits: for length 3 the mask is 0x0F, so E2 gives 2.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    // A broken or cut-off sequence becomes one replacement character for the bytes it has.
    std::size_t taken = 1;
    while (taken < static_cast<std::size_t>(length) && i + taken < text.size() &&
           (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
      // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
      code = (code << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
      ++taken;
    }
    bool complete = taken == static_cast<std::size_t>(length);
    // 0xD800 to 0xDFFF are UTF-16 surrogates, which are not valid in UTF-8.
    bool inRange = code >= MinimumFor(length) && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    result.push_back(complete && inRange ? code : kReplacement);
    // The byte that broke a sequence is not consumed, so E2 41 gives U+FFFD and then the letter A.
    i += taken;
  }
  return result;
}

std::string Utf8::Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 splits into 3 and 0x29, giving C3 A9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string Utf8::Encode(const std::vector<char32_t>& codePoints) {
  std::string out;
  for (char32_t c : codePoints) out += Encode(c);
  return out;
}

std::size_t Utf8::Length(std::string_view text) { return Decode(text).size(); }

}  // namespace engine
