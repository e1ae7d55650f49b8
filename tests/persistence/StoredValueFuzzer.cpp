// libFuzzer target for the readers of stored values: Base64, the cipher's decryption, UTF-16,
// GUID and number texts. Whatever the bytes, each reader returns a value or throws one of its
// documented errors; a crash, a leak or undefined behaviour is a finding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "persistence/Base64.h"
#include "persistence/FormatError.h"
#include "persistence/Guid.h"
#include "persistence/NumberText.h"
#include "persistence/RijndaelCrypt.h"
#include "persistence/Utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const RijndaelCrypt crypt("{A1B2C3D4-E5F6-4A7B-8C9D-E0F1A2B3C4D5}");
  std::span<const std::uint8_t> bytes(data, size);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Utf16::DecodeLE(bytes);
  Utf16::EncodeLE(text);
  try {
    Base64::Decode(text);
  } catch (const FormatError&) {
  }
  try {
    crypt.DecryptToString(text);
  } catch (const std::exception&) {
  }
  try {
    crypt.DecryptToString(bytes);
  } catch (const std::exception&) {
  }
  try {
    Guid::Parse(text);
  } catch (const FormatError&) {
  }
  try {
    NumberText::ParseInt(text);
  } catch (const FormatError&) {
  }
  try {
    NumberText::ParseFloat(text);
  } catch (const FormatError&) {
  }
  return 0;
}
