// Which addresses the opener accepts, how query text is escaped, and that every request
// is recorded whether or not it was opened.
#include <gtest/gtest.h>

#include <string>

#include "engine/device/UrlOpener.h"

namespace {

struct AddressCase {
  const char* url;
  bool allowed;
};

// Only http and https pass, in upper or lower case, and a host must follow the slashes. Blanks and
// line breaks are refused so that an address cannot carry a second argument such as --help, and a
// leading dash cannot make it look like an option.
TEST(UrlOpener, OpensOnlyWebAddressesWithAHostAndNoBlanks) {
  const AddressCase cases[] = {
      {"https://line.me/R/msg/text/?a%20b", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/x", true},
      {"https://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:a@b.c", false},
      {"ftp://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"-https://example.com", false},
      {"", false},
  };
  for (const AddressCase& c : cases) EXPECT_EQ(engine::UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
}

TEST(UrlOpener, RecordsEveryRequestAndRefusesOthersWithoutLaunching) {
  // The record is static, so each test that counts requests empties it first.
  engine::UrlOpener::Reset();
  EXPECT_TRUE(engine::UrlOpener::OpenURL("https://example.com/credits/"));
  // A refused address is still recorded, with `allowed` false, so the record shows what was asked
  // for and not just what was opened.
  EXPECT_FALSE(engine::UrlOpener::OpenURL("file:///etc/passwd"));
  ASSERT_EQ(engine::UrlOpener::requests().size(), 2u);
  EXPECT_EQ(engine::UrlOpener::requests()[0].url, "https://example.com/credits/");
  EXPECT_TRUE(engine::UrlOpener::requests()[0].allowed);
  EXPECT_FALSE(engine::UrlOpener::requests()[1].allowed);
  engine::UrlOpener::Reset();
  EXPECT_TRUE(engine::UrlOpener::requests().empty());
}

// A long run keeps the newest requests, not all of them.
TEST(UrlOpener, TheRecordKeepsTheLastThousandRequests) {
  engine::UrlOpener::Reset();
  // 1500 requests against a limit of 1000 drop numbers 0 to 499, so the record starts at 500.
  for (int i = 0; i < 1500; ++i) engine::UrlOpener::OpenURL("https://example.com/" + std::to_string(i));
  ASSERT_EQ(engine::UrlOpener::requests().size(), engine::UrlOpener::kRecordedRequests);
  EXPECT_EQ(engine::UrlOpener::kRecordedRequests, 1000u);
  EXPECT_EQ(engine::UrlOpener::requests().front().url, "https://example.com/500");
  EXPECT_EQ(engine::UrlOpener::requests().back().url, "https://example.com/1499");
  engine::UrlOpener::Reset();
}

TEST(UrlOpener, EscapesUtf8TextForAQueryComponent) {
  // Letters, digits and the marks - . _ ~ stay as they are.
  EXPECT_EQ(engine::UrlOpener::EscapeURL("AZaz09-._~"), "AZaz09-._~");
  // A space becomes %20 and not a plus sign, and a real plus becomes %2B, so the two cannot be
  // confused when the query is read.
  EXPECT_EQ(engine::UrlOpener::EscapeURL("a b&c=d/e?f#g+h"), "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh");
  // Escaping works on UTF-8 bytes, not characters: each of these five characters takes three
  // bytes, which gives fifteen escapes.
  EXPECT_EQ(engine::UrlOpener::EscapeURL("サイコロ！"), "%E3%82%B5%E3%82%A4%E3%82%B3%E3%83%AD%EF%BC%81");
  EXPECT_EQ(engine::UrlOpener::EscapeURL(""), "");
}

}  // namespace
