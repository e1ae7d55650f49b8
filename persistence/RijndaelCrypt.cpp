/*
 * Encrypts and decrypts text or bytes with OpenSSL's EVP interface. A password comes in through a
 * constructor, ConvertPasswordToBytes or GeneratePassword, and each route ends in SetPassword,
 * which fills key and IV together. The encrypt and decrypt overloads all funnel into Transform,
 * which throws NoPasswordError until a password has been set. The text overloads wrap Transform in
 * conversions: UTF-16LE before and Base64 after when encrypting, the reverse when decrypting.
 */
#include "persistence/RijndaelCrypt.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "engine/core/Console.h"
#include "persistence/ArgumentError.h"
#include "persistence/ArgumentNullError.h"
#include "persistence/Base64.h"
#include "persistence/CryptoError.h"
#include "persistence/Guid.h"
#include "persistence/NoPasswordError.h"
#include "persistence/Utf16.h"

namespace {

constexpr const char* kShortPasswordBytes = "Password must be at least 32 byte in length";

// EVP_CIPHER_CTX_free zeroes the context's key schedule before releasing it.
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Reports the oldest queued OpenSSL error and drops the rest, so that a later failure cannot pick
// up a stale entry.
[[noreturn]] void ThrowLibraryError() {
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  throw CryptoError(text);
}

// OPENSSL_cleanse is used because an ordinary fill of a buffer about to be released may be
// optimized away.
void Wipe(std::vector<std::uint8_t>& buffer) { OPENSSL_cleanse(buffer.data(), buffer.size()); }

}  // namespace

RijndaelCrypt::RijndaelCrypt(std::span<const std::uint8_t> password) {
  // A password of 16 to 31 bytes passes this test and is then refused by SetPassword with
  // std::runtime_error instead of ArgumentError.
  if (password.size() < kIvSize) throw ArgumentError("Password must be at least 16 bytes long", "password");
  SetPassword(password);
}

RijndaelCrypt::RijndaelCrypt(std::string_view password) { ConvertPasswordToBytes(password); }

RijndaelCrypt::~RijndaelCrypt() {
  if (m_Password) OPENSSL_cleanse(m_Password->data(), m_Password->size());
  if (m_IV) OPENSSL_cleanse(m_IV->data(), m_IV->size());
}

// The span views the member array: it must not outlive this object, and a later SetPassword
// changes the bytes it shows.
std::span<const std::uint8_t> RijndaelCrypt::Password() const {
  if (!m_Password) return {};
  return *m_Password;
}

void RijndaelCrypt::SetPassword(std::span<const std::uint8_t> password) {
  // The length is tested before any member changes, so a refused password leaves the earlier key
  // and IV in force.
  if (password.size() < kKeySize) {
    engine::Console::Error(kShortPasswordBytes);
    throw std::runtime_error(kShortPasswordBytes);
  }
  std::array<std::uint8_t, kKeySize> key{};
  std::array<std::uint8_t, kIvSize> iv{};
  // Only the first 32 bytes count: a 40-byte password gives the same key as its first 32 bytes
  // alone.
  std::copy_n(password.begin(), kKeySize, key.begin());
  std::copy_n(password.begin(), kIvSize, iv.begin());
  m_Password = key;
  m_IV = iv;
  OPENSSL_cleanse(key.data(), key.size());
}

void RijndaelCrypt::ConvertPasswordToBytes(std::string_view password) {
  // kIvSize serves here as a count of UTF-16 units: 16 units make 32 bytes, exactly kKeySize, so a
  // text that passes cannot fail the length check in SetPassword.
  if (Utf16::CodeUnitCount(password) < kIvSize) throw ArgumentError("Password must be at least 16 char long", "password");
  std::vector<std::uint8_t> bytes = Utf16::EncodeLE(password);
  SetPassword(bytes);
  Wipe(bytes);
}

// The generated key is held only by this object; to decrypt its output elsewhere, keep the bytes
// of Password() and hand them to SetPassword.
void RijndaelCrypt::GeneratePassword() {
  std::vector<std::uint8_t> bytes = Utf16::EncodeLE(Guid::NewGuid().ToString());
  SetPassword(bytes);
  Wipe(bytes);
}

// A string_view has no separate null here, so empty text takes that role. The byte overloads skip
// this check: encrypting zero bytes is valid and gives one 16-byte block of padding.
void RijndaelCrypt::RequireText(std::string_view text, Direction direction) {
  if (!text.empty()) return;
  if (direction == Direction::Encrypt) throw ArgumentNullError("Plaintext is null", "plaintext");
  throw ArgumentNullError("Encrypted data is null", "encdata");
}

std::vector<std::uint8_t> RijndaelCrypt::Transform(std::span<const std::uint8_t> input, Direction direction) const {
  // SetPassword sets both optionals together, so testing the IV also covers the dereference of
  // m_Password below.
  if (!m_IV) throw NoPasswordError();
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) ThrowLibraryError();
  int encrypt = direction == Direction::Encrypt ? 1 : 0;
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, m_Password->data(), m_IV->data(), encrypt) != 1) {
    ThrowLibraryError();
  }
  // The padding adds one to sixteen bytes when encrypting; decrypting only ever shrinks.
  std::vector<std::uint8_t> output(input.size() + kIvSize);
  int written = 0;
  int finalWritten = 0;
  // Final must follow a successful Update, because it writes behind the bytes Update produced.
  // Encrypting 20 bytes, Update writes 16 and Final the padded last 16. When decrypting, Final
  // also checks the padding, which is where a wrong key usually shows up.
  bool ok = EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) == 1 &&
            EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) == 1;
  if (!ok) {
    // After a failed decryption the buffer may already hold part of the plaintext.
    Wipe(output);
    ThrowLibraryError();
  }
  // Cuts the spare room: 20 bytes of input reserve 36 and keep 32.
  output.resize(static_cast<std::size_t>(written + finalWritten));
  return output;
}

std::vector<std::uint8_t> RijndaelCrypt::EncryptToBytes(std::span<const std::uint8_t> plaintext) const {
  return Transform(plaintext, Direction::Encrypt);
}

std::vector<std::uint8_t> RijndaelCrypt::EncryptToBytes(std::string_view plaintext) const {
  RequireText(plaintext, Direction::Encrypt);
  return Transform(Utf16::EncodeLE(plaintext), Direction::Encrypt);
}

std::string RijndaelCrypt::EncryptToString(std::span<const std::uint8_t> plaintext) const {
  return Base64::Encode(EncryptToBytes(plaintext));
}

std::string RijndaelCrypt::EncryptToString(std::string_view plaintext) const {
  return Base64::Encode(EncryptToBytes(plaintext));
}

std::vector<std::uint8_t> RijndaelCrypt::DecryptToBytes(std::span<const std::uint8_t> encdata) const {
  return Transform(encdata, Direction::Decrypt);
}

std::vector<std::uint8_t> RijndaelCrypt::DecryptToBytes(std::string_view encdata) const {
  RequireText(encdata, Direction::Decrypt);
  return Transform(Base64::Decode(encdata), Direction::Decrypt);
}

std::string RijndaelCrypt::DecryptToString(std::span<const std::uint8_t> encdata) const {
  std::vector<std::uint8_t> plaintext = DecryptToBytes(encdata);
  std::string text = Utf16::DecodeLE(plaintext);
  // Only the intermediate UTF-16 bytes are cleared; the returned string belongs to the caller.
  Wipe(plaintext);
  return text;
}

std::string RijndaelCrypt::DecryptToString(std::string_view encdata) const {
  std::vector<std::uint8_t> plaintext = DecryptToBytes(encdata);
  std::string text = Utf16::DecodeLE(plaintext);
  Wipe(plaintext);
  return text;
}
