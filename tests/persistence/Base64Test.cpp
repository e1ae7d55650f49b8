/*
 * Checks Base64 both ways against fixed pairs of bytes and text, then checks that the decoder
 * throws FormatError when a text strays from the canonical form.
 */
#include "persistence/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/FormatError.h"

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  // RFC 4648, section 10.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
    EXPECT_EQ(Base64::Decode(encoded), Bytes(plain));
  }
  // The first three bytes split into the six-bit groups 62, 63, 62, 63, so the text needs both +
  // and /.
  const std::vector<std::uint8_t> high = {0xFB, 0xFF, 0xBF, 0x00};
  EXPECT_EQ(Base64::Encode(high), "+/+/AA==");
  EXPECT_EQ(Base64::Decode("+/+/AA=="), high);
}

TEST(Base64Test, StrictDecoderRefusesAnythingButCanonicalBase64) {
  // "Zh==" and "Zm9=" have the right length and alphabet, but set bits that the padding leaves
  // unused.
  for (const char* bad : {"Zg=", "Zm9", "Zg==Zg==", "Z===", "====", "Zm9v\n", " Zm9v", "Zm-v", "Zm_v", "Zm9v====", "Zh==",
                          "Zm9="}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Base64::Decode(bad), FormatError);
  }
  // The explicit length keeps the NUL as a fourth character.
  EXPECT_THROW(Base64::Decode(std::string("Zm8\0", 4)), FormatError);
}

}  // namespace
