#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Password-based AES-256-CBC with PKCS#7 padding. The key is the first 32 bytes of the
// password and the IV its first 16 bytes: no salt, no per-message IV, no authentication, so
// the same plaintext always gives the same ciphertext. That is the format of the stored
// values; it hides them from a casual look and does not protect them.
//
// Texts are UTF-8 in the program and enter the cipher as UTF-16LE; ciphertext texts are
// standard Base64. Errors: ArgumentError / ArgumentNullError (with the parameter name),
// NoPasswordError, std::runtime_error, CryptoError (the library's text), FormatError.
class RijndaelCrypt {
 public:
  static constexpr std::size_t kKeySize = 32;
  static constexpr std::size_t kIvSize = 16;

  RijndaelCrypt() = default;
  explicit RijndaelCrypt(std::span<const std::uint8_t> password);
  explicit RijndaelCrypt(std::string_view password);
  ~RijndaelCrypt();
  RijndaelCrypt(const RijndaelCrypt&) = default;
  RijndaelCrypt& operator=(const RijndaelCrypt&) = default;

  // The 32-byte key; empty until a password is set.
  std::span<const std::uint8_t> Password() const;
  void SetPassword(std::span<const std::uint8_t> password);
  void ConvertPasswordToBytes(std::string_view password);
  void GeneratePassword();

  std::vector<std::uint8_t> EncryptToBytes(std::span<const std::uint8_t> plaintext) const;
  std::vector<std::uint8_t> EncryptToBytes(std::string_view plaintext) const;
  std::string EncryptToString(std::span<const std::uint8_t> plaintext) const;
  std::string EncryptToString(std::string_view plaintext) const;
  std::vector<std::uint8_t> DecryptToBytes(std::span<const std::uint8_t> encdata) const;
  std::vector<std::uint8_t> DecryptToBytes(std::string_view encdata) const;
  std::string DecryptToString(std::span<const std::uint8_t> encdata) const;
  std::string DecryptToString(std::string_view encdata) const;

 private:
  enum class Direction { Encrypt, Decrypt };
  std::vector<std::uint8_t> Transform(std::span<const std::uint8_t> input, Direction direction) const;
  static void RequireText(std::string_view text, Direction direction);

  std::optional<std::array<std::uint8_t, kKeySize>> m_Password;
  std::optional<std::array<std::uint8_t, kIvSize>> m_IV;
};
