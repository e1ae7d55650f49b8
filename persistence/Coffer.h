#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "persistence/Guid.h"
#include "persistence/MonoSingleton.h"
#include "persistence/RijndaelCrypt.h"

namespace engine {
class Texture;
}

// The application's key-value store on the engine's stored preferences: typed reads and
// writes, and an encrypted family that stores each value as E(text) = Base64 of its AES
// ciphertext. Every write call saves the preferences once, so the value is on storage when
// it returns. Nothing is caught here: cipher, Base64, GUID, number, picture and store
// errors reach the caller.
class Coffer : public MonoSingleton<Coffer> {
 public:
  static constexpr const char* STR_PrefixFormat = "{0}{1}";
  static constexpr const char* PrefixV1 = "V1_";
  static constexpr const char* PrefixV2 = "V2_";
  static constexpr const char* PrefixV3 = "V3_";
  static constexpr const char* PrefixV4 = "V4_";
  static constexpr const char* PrefixT2DHeight = "T2DH_";
  static constexpr const char* PrefixT2DWidth = "T2DW_";

  // The default key text, read from the deployment settings (see StoreKeySetting).
  static std::optional<std::string> DBKeyStr();

  Coffer();

  // Replaces the cipher with one made from newKey (at least 32 bytes); stored values are
  // not re-encrypted.
  void ChangeDBKey(std::span<const std::uint8_t> newKey);
  const RijndaelCrypt& crypt() const { return crypt_; }

  void WriteEnc(std::string_view fieldName, std::string_view value);
  void WriteEnc(std::string_view fieldName, const char* value) { WriteEnc(fieldName, std::string_view(value)); }
  void WriteEnc(std::string_view fieldName, int value);
  void WriteEnc(std::string_view fieldName, float value);
  void WriteEnc(std::string_view fieldName, bool value);
  void WriteEnc(std::string_view fieldName, std::span<const std::uint8_t> value);
  void WriteEnc(std::string_view fieldName, const Guid& value);
  void WriteEnc(std::string_view fieldName, engine::Vector2 value);
  void WriteEnc(std::string_view fieldName, engine::Vector3 value);
  void WriteEnc(std::string_view fieldName, engine::Vector4 value);

  void Write(std::string_view fieldName, std::string_view value);
  void Write(std::string_view fieldName, const char* value) { Write(fieldName, std::string_view(value)); }
  void Write(std::string_view fieldName, int value);
  void Write(std::string_view fieldName, float value);
  void Write(std::string_view fieldName, bool value);
  void Write(std::string_view fieldName, std::span<const std::uint8_t> value);
  void Write(std::string_view fieldName, const Guid& value);
  void Write(std::string_view fieldName, engine::Vector2 value);
  void Write(std::string_view fieldName, engine::Vector3 value);
  void Write(std::string_view fieldName, engine::Vector4 value);
  void Write(std::string_view fieldName, const engine::Texture& value);

  std::string ReadEncString(std::string_view fieldName) const;
  int ReadEncInt(std::string_view fieldName, int defaultValue) const;
  float ReadEncFloat(std::string_view fieldName, float defaultValue) const;
  bool ReadEncBool(std::string_view fieldName, bool defaultValue) const;
  std::optional<std::vector<std::uint8_t>> ReadEncBytes(std::string_view fieldName) const;
  std::optional<Guid> ReadEncGuid(std::string_view fieldName) const;
  engine::Vector2 ReadEncVector2(std::string_view fieldName) const;
  engine::Vector3 ReadEncVector3(std::string_view fieldName) const;
  engine::Vector4 ReadEncVector4(std::string_view fieldName) const;

  std::string ReadString(std::string_view fieldName) const;
  int ReadInt(std::string_view fieldName, int defaultValue) const;
  float ReadFloat(std::string_view fieldName, float defaultValue) const;
  bool ReadBool(std::string_view fieldName, bool defaultValue) const;
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view fieldName) const;
  std::optional<Guid> ReadGuid(std::string_view fieldName) const;
  engine::Vector2 ReadVector2(std::string_view fieldName) const;
  engine::Vector3 ReadVector3(std::string_view fieldName) const;
  engine::Vector4 ReadVector4(std::string_view fieldName) const;
  // Null when the key is absent.
  std::shared_ptr<engine::Texture> ReadTexture2D(std::string_view fieldName) const;

 protected:
  // Replaces the generic binding step: a store is bound only through instance().
  void Awake() override {}
  void OnApplicationQuit() override;

 private:
  // How many ciphertexts are tried at creation to tell a store of another key.
  static constexpr int kKeyCheckSample = 64;
  void LeaveStoreOfAnotherKey();
  // STR_PrefixFormat: the prefix, then the field name.
  static std::string PrefixedKey(const char* prefix, std::string_view fieldName);
  void StoreEncrypted(std::string_view key, std::string_view text);
  std::string ReadDecrypted(std::string_view key) const;
  void WriteEncComponents(std::string_view fieldName, std::span<const float> components);
  void WriteComponents(std::string_view fieldName, std::span<const float> components);
  // The components x, y, ... stored under "V1_" + fieldName onward; all zero when any is absent.
  template <std::size_t N>
  std::array<float, N> ReadComponents(std::string_view fieldName, bool encrypted) const;

  RijndaelCrypt crypt_;
};
