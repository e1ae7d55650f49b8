/*
 * Pins RijndaelCrypt to stored ciphertexts and to its rules for keys, padding and errors. Most
 * tests key a cipher from kKeyText, encrypt, then compare with stored Base64 or decrypt back to
 * the input. Key checks copy Password() through Span and compare it with bytes from FromHex or
 * Utf16::EncodeLE. The failure tests look at the type and text of each error, and two of them also
 * check that the cipher still works with its earlier key. ConsoleErrors takes over the
 * process-wide console sink, so it lives only inside the test that reads log lines.
 */
#include "persistence/RijndaelCrypt.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "persistence/ArgumentError.h"
#include "persistence/ArgumentNullError.h"
#include "persistence/Base64.h"
#include "persistence/CryptoError.h"
#include "persistence/FormatError.h"
#include "persistence/NoPasswordError.h"
#include "persistence/Utf16.h"
#include "tests/persistence/CipherVectors.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes two digits per byte, so "2D00" gives {0x2D, 0x00}. Testing i + 1 rather than i drops an
// odd last digit instead of reading half a pair.
Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

// std::span has no operator==, so the bytes are copied into a vector that EXPECT_EQ can compare
// and print. The copy also stays unchanged when the cipher later takes another key.
Bytes Span(std::span<const std::uint8_t> bytes) { return Bytes(bytes.begin(), bytes.end()); }

// Collects error lines for as long as it lives. The sink holds a pointer to this object, so it
// must stay where it was built while anything can log.
class ConsoleErrors {
 public:
  ConsoleErrors() {
    engine::Console::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) lines.emplace_back(text);
    });
  }
  ~ConsoleErrors() { engine::Console::SetSink({}); }
  std::vector<std::string> lines;
};

TEST(RijndaelCryptTest, EncryptsToTheKnownAnswers) {
  RijndaelCrypt crypt(cipher_vectors::kKeyText);
  for (const auto& vector : cipher_vectors::kVectors) {
    SCOPED_TRACE(vector.plaintext);
    // A fixed expected text works only because equal key and plaintext give equal ciphertext; a
    // random IV per call would break it.
    EXPECT_EQ(crypt.EncryptToString(vector.plaintext), vector.base64);
    EXPECT_EQ(crypt.DecryptToString(vector.base64), vector.plaintext);
  }
  // Empty bytes are valid input and become one block of padding, while empty text is refused, as
  // the table of refusals below shows.
  EXPECT_EQ(crypt.EncryptToString(Bytes{}), cipher_vectors::kEmptyBase64);
  // One 16-byte block in Base64 takes 4 * ((16 + 2) / 3) = 24 characters.
  EXPECT_EQ(std::string(cipher_vectors::kVectors[0].base64).size(), 24u);
}

TEST(RijndaelCryptTest, TextPasswordKeyIsItsFirstSixteenCharactersInUtf16) {
  RijndaelCrypt crypt(cipher_vectors::kKeyText);
  EXPECT_EQ(Span(crypt.Password()), FromHex(cipher_vectors::kKeyHex));

  // Sixteen characters is the shortest text accepted. Nothing is cut off here, so the key is the
  // whole encoding: 16 units of 2 bytes, 32 bytes.
  RijndaelCrypt sixteen("0123456789abcdef");
  EXPECT_EQ(Span(sixteen.Password()), Utf16::EncodeLE("0123456789abcdef"));
  // Japanese characters are one code unit each: sixteen of them are enough.
  EXPECT_NO_THROW(RijndaelCrypt("あいうえおかきくけこさしすせそた"));
}

TEST(RijndaelCryptTest, PasswordsAgreeingInTheirKeyBytesEncryptAlike) {
  RijndaelCrypt a("0123456789abcdefTHIS PART IS IGNORED");
  RijndaelCrypt b("0123456789abcdef and so is this");
  EXPECT_EQ(a.EncryptToString("same"), b.EncryptToString("same"));
  Bytes longBytes(40, 7);
  Bytes otherTail = longBytes;
  // Index 35 lies behind the 32 bytes that make the key, so this change must not show in the
  // ciphertext.
  otherTail[35] = 9;
  EXPECT_EQ(RijndaelCrypt(longBytes).EncryptToBytes(Bytes{1, 2}), RijndaelCrypt(otherTail).EncryptToBytes(Bytes{1, 2}));
  // Encrypting twice with one object shows that no state, such as a chained block, carries over
  // from call to call.
  EXPECT_EQ(a.EncryptToString("same"), a.EncryptToString("same"));
}

TEST(RijndaelCryptTest, CiphertextLengthFollowsThePadding) {
  RijndaelCrypt crypt(cipher_vectors::kKeyText);
  // The sizes sit on both sides of the block boundaries, where a padding mistake would show.
  for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
    SCOPED_TRACE(n);
    Bytes plaintext(n, 0xAB);
    Bytes ciphertext = crypt.EncryptToBytes(plaintext);
    // Padding adds 1 to 16 bytes, never none: 15 bytes become 16, 16 become 32 and 100 become 112.
    EXPECT_EQ(ciphertext.size(), 16 * (n / 16 + 1));
    EXPECT_EQ(crypt.EncryptToString(plaintext).size(), 4 * ((ciphertext.size() + 2) / 3));
    EXPECT_EQ(crypt.DecryptToBytes(ciphertext), plaintext);
  }
  EXPECT_EQ(crypt.DecryptToString(cipher_vectors::kEmptyBase64), "");
}

TEST(RijndaelCryptTest, TextsRoundTrip) {
  RijndaelCrypt crypt;
  crypt.GeneratePassword();
  for (const char* text : {"a", "ID_DiceListD01001D11001", "日本語", "\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2", "0.8", "x\ny"}) {
    EXPECT_EQ(crypt.DecryptToString(crypt.EncryptToString(text)), text);
  }
}

TEST(RijndaelCryptTest, GeneratedPasswordIsTheUtf16OfAVersionFourGuid) {
  RijndaelCrypt crypt;
  crypt.GeneratePassword();
  Bytes key = Span(crypt.Password());
  ASSERT_EQ(key.size(), 32u);
  std::string firstSixteen;
  for (std::size_t i = 0; i < key.size(); i += 2) {
    // GUID text is ASCII, so the high byte of each little-endian unit is zero and the low byte is
    // the character itself.
    EXPECT_EQ(key[i + 1], 0);
    firstSixteen.push_back(static_cast<char>(key[i]));
  }
  // GUID text is grouped 8-4-4-4-12, so index 8 is the first hyphen and index 14 opens the third
  // group. A leading brace would shift both.
  EXPECT_EQ(firstSixteen[8], '-');
  EXPECT_EQ(firstSixteen[14], '4');  // the version digit
  EXPECT_EQ(firstSixteen.find_first_not_of("0123456789abcdef-"), std::string::npos) << firstSixteen;
  RijndaelCrypt other;
  other.GeneratePassword();
  EXPECT_NE(Span(other.Password()), key);
}

// One call that must fail and the error it must give. paramName also selects the error type: null
// means NoPasswordError, anything else ArgumentError.
struct Refusal {
  const char* name;
  std::function<void()> call;
  const char* message;
  const char* paramName;  // null for errors without one
};

TEST(RijndaelCryptTest, RefusalsCarryTheirMessagesAndParameterNames) {
  RijndaelCrypt keyed(cipher_vectors::kKeyText);
  RijndaelCrypt none;
  // The lambdas refer to keyed and none, which therefore have to outlive the table. The row with
  // empty text on the unkeyed cipher fixes the order of checks: the argument is tested before the
  // password.
  const std::vector<Refusal> refusals = {
      {"15-char text password", [] { RijndaelCrypt("0123456789abcde"); }, "Password must be at least 16 char long", "password"},
      {"15-byte password", [] { RijndaelCrypt(Bytes(15, 1)); }, "Password must be at least 16 bytes long", "password"},
      {"empty text to bytes", [&] { keyed.EncryptToBytes(""); }, "Plaintext is null", "plaintext"},
      {"empty text to string", [&] { keyed.EncryptToString(std::string()); }, "Plaintext is null", "plaintext"},
      {"empty text decrypt", [&] { keyed.DecryptToBytes(""); }, "Encrypted data is null", "encdata"},
      {"empty text decrypt to string", [&] { keyed.DecryptToString(""); }, "Encrypted data is null", "encdata"},
      {"empty text before password", [&] { none.EncryptToString(""); }, "Plaintext is null", "plaintext"},
      {"no password encrypt", [&] { none.EncryptToString("x"); }, "Password is null or is less than 16 bytes", nullptr},
      {"no password bytes", [&] { none.EncryptToBytes(Bytes{}); }, "Password is null or is less than 16 bytes", nullptr},
      {"no password decrypt", [&] { none.DecryptToBytes(Bytes(16, 0)); }, "Password is null or is less than 16 bytes", nullptr},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    try {
      refusal.call();
      ADD_FAILURE() << "no error";
    } catch (const ArgumentError& error) {
      EXPECT_STREQ(error.what(), refusal.message);
      ASSERT_NE(refusal.paramName, nullptr);
      EXPECT_EQ(error.paramName(), refusal.paramName);
      // ArgumentNullError is caught here as an ArgumentError, so the cast tells them apart.
      // Messages containing "null" need the derived type; the two about a minimum length must not
      // have it.
      bool missing = dynamic_cast<const ArgumentNullError*>(&error) != nullptr;
      EXPECT_EQ(missing, std::string(refusal.message).find("null") != std::string::npos);
    } catch (const NoPasswordError& error) {
      EXPECT_STREQ(error.what(), refusal.message);
      EXPECT_EQ(refusal.paramName, nullptr);
    }
  }
}

TEST(RijndaelCryptTest, ShortPasswordBytesAreLoggedRefusedAndLeaveTheKey) {
  ConsoleErrors errors;
  try {
    // Twenty bytes pass the 16-byte minimum that stops the 15-byte case above, but not the 32
    // bytes a key needs, so a different error comes, and it is logged too.
    RijndaelCrypt(Bytes(20, 1));
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Password must be at least 32 byte in length");
  }
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(errors.lines[0], "Password must be at least 32 byte in length");

  RijndaelCrypt crypt(cipher_vectors::kKeyText);
  EXPECT_THROW(crypt.SetPassword(Bytes(31, 2)), std::runtime_error);
  EXPECT_THROW(crypt.ConvertPasswordToBytes("short"), ArgumentError);
  // Neither refused password may have replaced any part of the key; the encryption after it checks
  // that the cipher still uses that key.
  EXPECT_EQ(Span(crypt.Password()), FromHex(cipher_vectors::kKeyHex));
  EXPECT_EQ(crypt.EncryptToString("-3"), cipher_vectors::kVectors[0].base64);
}

TEST(RijndaelCryptTest, DamagedOrForeignCiphertextFailsInTheLibrary) {
  RijndaelCrypt crypt(cipher_vectors::kKeyText);
  RijndaelCrypt other("another password of some length");
  // Key and ciphertext are both fixed, so the failure of the wrong key is the same in every run.
  EXPECT_THROW(other.DecryptToString(cipher_vectors::kVectors[1].base64), CryptoError);
  // Fifteen bytes are not a whole block, and zero bytes lack the padding block that even an empty
  // plaintext produces.
  EXPECT_THROW(crypt.DecryptToBytes(Bytes(15, 0)), CryptoError);
  EXPECT_THROW(crypt.DecryptToBytes(Bytes{}), CryptoError);
  // Text is decoded from Base64 before any decryption, hence FormatError and not CryptoError.
  EXPECT_THROW(crypt.DecryptToString("not base64!"), FormatError);
  // The failures leave the cipher as it was.
  EXPECT_EQ(crypt.DecryptToString(cipher_vectors::kVectors[0].base64), "-3");
}

}  // namespace
