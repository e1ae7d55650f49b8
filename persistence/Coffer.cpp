/*
 * Maps typed values onto entries of the engine's preferences, in a plain and an encrypted family.
 * An encrypted write turns the value into text, encrypts it and stores the result as a string
 * entry; the matching read runs these steps backwards, so both sides must keep the same text form.
 * Vectors are spread over one entry per component, under prefixed names. The two families share
 * one key space and leave no mark of which wrote an entry, so a field must be read by the family
 * and type that wrote it.
 */
#include "persistence/Coffer.h"

#include <stdexcept>

#include "engine/core/Console.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture.h"
#include "persistence/Base64.h"
#include "persistence/FormatError.h"
#include "persistence/NumberText.h"
#include "persistence/StoreKeySetting.h"

using engine::Prefs;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Index i is component i, in the order x, y, z, w, for the writers and for ReadComponents alike. A
// Vector2 stored as "pos" takes "V1_pos" and "V2_pos". Reordering the list would swap the
// components of vectors already stored, and its four entries are the upper limit for the component
// loops.
constexpr const char* kComponentPrefixes[] = {Coffer::PrefixV1, Coffer::PrefixV2, Coffer::PrefixV3, Coffer::PrefixV4};

// A missing key setting is no error here; it selects the default-constructed cipher. The setting
// is read once for each cipher made, so a later change of it does not reach an existing Coffer.
RijndaelCrypt MakeCrypt() {
  std::optional<std::string> key = Coffer::DBKeyStr();
  return key ? RijndaelCrypt(*key) : RijndaelCrypt();
}

}  // namespace

std::optional<std::string> Coffer::DBKeyStr() { return StoreKeySetting::Read(); }

// The cipher has to exist before the body runs, because the check decrypts samples of the store
// with it.
Coffer::Coffer() : crypt_(MakeCrypt()) { LeaveStoreOfAnotherKey(); }

// A store written under another key text fails every read with the cipher's padding error,
// and this run's writes would mix two keys in it. When most of the values that have the
// form of a ciphertext do not decrypt, the store on disk is left as it is and this run
// keeps its settings in memory. A few damaged values among good ones do not count: those
// are reported where they are read.
void Coffer::LeaveStoreOfAnotherKey() {
  // A cipher without a password can tell nothing about the key of the store, so the store stays in
  // normal use.
  if (crypt_.Password().empty()) return;
  engine::PrefsDatabase& store = Prefs::database();
  int checked = 0;
  int failed = 0;
  store.ForEachText([&](std::string_view, const std::string& text) {
    // This return leaves only the callback. The walk over the store goes on, but no further text
    // is decoded or decrypted, which bounds the cost at start.
    if (checked >= kKeyCheckSample) return;
    std::vector<std::uint8_t> bytes;
    try {
      bytes = Base64::Decode(text);
    } catch (const FormatError&) {
      // Text that is not Base64 was not written by the encrypted family, so it counts neither as
      // checked nor as failed.
      return;
    }
    // Ciphertext comes in whole blocks. The empty case needs its own test because 0 % n is 0. A
    // plain entry can still have this form by chance and then fail to decrypt; the majority rule
    // below absorbs a few of those.
    if (bytes.empty() || bytes.size() % RijndaelCrypt::kIvSize != 0) return;
    ++checked;
    try {
      // The decrypted bytes are dropped; only whether the call throws matters.
      crypt_.DecryptToBytes(bytes);
    } catch (const std::exception&) {
      ++failed;
    }
  });
  // A strict majority of failures is needed: of 64 samples, 32 failures leave the store in use and
  // 33 detach it. A single sample that fails is enough, since 2 <= 1 is false. With no samples
  // there is nothing to judge.
  if (checked == 0 || failed * 2 <= checked) return;
  store.KeepInMemoryOnly();
  engine::Console::Error("store: the settings in " + store.folder().string() +
                         " were stored with another key; they are left as they are, and this run starts with "
                         "default settings that it does not save. Start with the key they were written with (" +
                         StoreKeySetting::kEnvironmentVariable + ", or \"" + StoreKeySetting::kField + "\" in " +
                         StoreKeySetting::kFileName + ") to use them.");
}

// Drops the shared reference to the bound instance. A later call of instance() would search the
// scene again or create a new Coffer.
void Coffer::OnApplicationQuit() { Unbind(); }

// The length is tested before the cipher is replaced, so a key that is too short leaves the old
// one in use. The store check of the constructor is not repeated for the new key: entries written
// under the old key have to be written again before they can be read.
void Coffer::ChangeDBKey(std::span<const std::uint8_t> newKey) {
  if (newKey.size() < RijndaelCrypt::kKeySize) throw std::runtime_error("Database key must be at least 32 bytes");
  crypt_ = RijndaelCrypt(newKey);
}

// Nothing is put between the two parts, so "V1_" and "pos" give "V1_pos". A field that is itself
// named "V1_pos" would therefore share its entry with the first component of the vector "pos".
std::string Coffer::PrefixedKey(const char* prefix, std::string_view fieldName) {
  std::string key(prefix);
  key.append(fieldName);
  return key;
}

// There is no test for presence here. The callers check HasKey first, so that an absent entry
// gives their default instead of a cipher error.
std::string Coffer::ReadDecrypted(std::string_view key) const { return crypt_.DecryptToString(Prefs::GetString(key)); }

// ---- encrypted writes -------------------------------------------------------------------

void Coffer::WriteEnc(std::string_view fieldName, std::string_view value) {
  // Encryption finishes before SetString is called, so a cipher error leaves the previous value in
  // place. The other single-value overloads of WriteEnc end here as well.
  Prefs::SetString(fieldName, crypt_.EncryptToString(value));
  Prefs::Save();
}

// A number is encrypted as its text, which is what ReadEncInt and ReadEncFloat parse after
// decryption.
void Coffer::WriteEnc(std::string_view fieldName, int value) { WriteEnc(fieldName, NumberText::FormatInt(value)); }
void Coffer::WriteEnc(std::string_view fieldName, float value) { WriteEnc(fieldName, NumberText::FormatFloat(value)); }
// The literals 1 and 0 are ints, which selects the int overload. ReadEncBool takes only 1 as true.
void Coffer::WriteEnc(std::string_view fieldName, bool value) { WriteEnc(fieldName, value ? 1 : 0); }
void Coffer::WriteEnc(std::string_view fieldName, std::span<const std::uint8_t> value) {
  // The bytes are encoded twice on their way to the store: here, to become text that can be
  // encrypted, and again when the ciphertext becomes text. ReadEncBytes undoes both layers.
  WriteEnc(fieldName, Base64::Encode(value));
}
void Coffer::WriteEnc(std::string_view fieldName, const Guid& value) { WriteEnc(fieldName, value.ToString()); }

void Coffer::WriteEnc(std::string_view fieldName, Vector2 value) {
  const float components[] = {value.x, value.y};
  WriteEncComponents(fieldName, components);
}
void Coffer::WriteEnc(std::string_view fieldName, Vector3 value) {
  const float components[] = {value.x, value.y, value.z};
  WriteEncComponents(fieldName, components);
}
void Coffer::WriteEnc(std::string_view fieldName, Vector4 value) {
  const float components[] = {value.x, value.y, value.z, value.w};
  WriteEncComponents(fieldName, components);
}

void Coffer::WriteEncComponents(std::string_view fieldName, std::span<const float> components) {
  std::vector<std::string> texts;
  // Every component is encrypted before the first one is stored. A cipher error halfway thus
  // cannot leave a vector made of new and old components.
  for (float component : components) texts.push_back(crypt_.EncryptToString(NumberText::FormatFloat(component)));
  for (std::size_t i = 0; i < texts.size(); ++i) Prefs::SetString(PrefixedKey(kComponentPrefixes[i], fieldName), texts[i]);
  Prefs::Save();
}

// ---- plain writes -----------------------------------------------------------------------

void Coffer::Write(std::string_view fieldName, std::string_view value) {
  Prefs::SetString(fieldName, value);
  Prefs::Save();
}

void Coffer::Write(std::string_view fieldName, int value) {
  Prefs::SetInt(fieldName, value);
  Prefs::Save();
}

void Coffer::Write(std::string_view fieldName, float value) {
  Prefs::SetFloat(fieldName, value);
  Prefs::Save();
}

// A plain bool becomes an int entry, not text, and ReadBool fetches it with GetInt.
void Coffer::Write(std::string_view fieldName, bool value) { Write(fieldName, value ? 1 : 0); }
void Coffer::Write(std::string_view fieldName, std::span<const std::uint8_t> value) {
  Write(fieldName, Base64::Encode(value));
}
void Coffer::Write(std::string_view fieldName, const Guid& value) { Write(fieldName, value.ToString()); }

void Coffer::Write(std::string_view fieldName, Vector2 value) {
  const float components[] = {value.x, value.y};
  WriteComponents(fieldName, components);
}
void Coffer::Write(std::string_view fieldName, Vector3 value) {
  const float components[] = {value.x, value.y, value.z};
  WriteComponents(fieldName, components);
}
void Coffer::Write(std::string_view fieldName, Vector4 value) {
  const float components[] = {value.x, value.y, value.z, value.w};
  WriteComponents(fieldName, components);
}

// Components are stored as float entries, without a text form. The single save after the loop
// covers the whole vector.
void Coffer::WriteComponents(std::string_view fieldName, std::span<const float> components) {
  for (std::size_t i = 0; i < components.size(); ++i) {
    Prefs::SetFloat(PrefixedKey(kComponentPrefixes[i], fieldName), components[i]);
  }
  Prefs::Save();
}

void Coffer::Write(std::string_view fieldName, const engine::Texture& value) {
  // Encoding comes first, so a failure there leaves the stored picture and its two size entries
  // unchanged.
  std::string png = Base64::Encode(value.EncodePng());
  Prefs::SetInt(PrefixedKey(PrefixT2DHeight, fieldName), value.height);
  Prefs::SetInt(PrefixedKey(PrefixT2DWidth, fieldName), value.width);
  Prefs::SetString(fieldName, png);
  Prefs::Save();
}

// ---- encrypted reads --------------------------------------------------------------------

std::string Coffer::ReadEncString(std::string_view fieldName) const {
  // An absent entry and a stored empty text look the same to the caller. A caller that must tell
  // them apart has to ask HasKey itself, as OrinSave::ReadString does.
  return Prefs::HasKey(fieldName) ? ReadDecrypted(fieldName) : std::string();
}

int Coffer::ReadEncInt(std::string_view fieldName, int defaultValue) const {
  // The default stands for an absent entry only. An entry that is present but does not decrypt or
  // parse throws.
  return Prefs::HasKey(fieldName) ? NumberText::ParseInt(ReadDecrypted(fieldName)) : defaultValue;
}

float Coffer::ReadEncFloat(std::string_view fieldName, float defaultValue) const {
  return Prefs::HasKey(fieldName) ? NumberText::ParseFloat(ReadDecrypted(fieldName)) : defaultValue;
}

bool Coffer::ReadEncBool(std::string_view fieldName, bool defaultValue) const {
  // A stored integer other than 1, such as 2, reads as false; text that is not an integer throws.
  return Prefs::HasKey(fieldName) ? NumberText::ParseInt(ReadDecrypted(fieldName)) == 1 : defaultValue;
}

// An empty optional means that the entry is absent. A damaged entry throws from the cipher or the
// decoder instead.
std::optional<std::vector<std::uint8_t>> Coffer::ReadEncBytes(std::string_view fieldName) const {
  if (!Prefs::HasKey(fieldName)) return std::nullopt;
  return Base64::Decode(ReadDecrypted(fieldName));
}

std::optional<Guid> Coffer::ReadEncGuid(std::string_view fieldName) const {
  if (!Prefs::HasKey(fieldName)) return std::nullopt;
  return Guid::Parse(ReadDecrypted(fieldName));
}

// The caller's N decides how many entries are used: reading a stored Vector3 as a Vector2 takes
// its first two components and ignores the third.
template <std::size_t N>
std::array<float, N> Coffer::ReadComponents(std::string_view fieldName, bool encrypted) const {
  std::array<std::string, N> keys;
  for (std::size_t i = 0; i < N; ++i) {
    keys[i] = PrefixedKey(kComponentPrefixes[i], fieldName);
    // Presence of all N entries is settled before any is read, so a partly stored vector gives
    // zeros and never a mixture. The caller cannot tell this from a stored zero vector.
    if (!Prefs::HasKey(keys[i])) return {};
  }
  std::array<float, N> components{};
  for (std::size_t i = 0; i < N; ++i) {
    // The flag must match the writer: encrypted components are string entries, plain ones are
    // float entries.
    components[i] = encrypted ? NumberText::ParseFloat(ReadDecrypted(keys[i])) : Prefs::GetFloat(keys[i]);
  }
  return components;
}

Vector2 Coffer::ReadEncVector2(std::string_view fieldName) const {
  auto [x, y] = ReadComponents<2>(fieldName, true);
  return {x, y};
}
Vector3 Coffer::ReadEncVector3(std::string_view fieldName) const {
  auto [x, y, z] = ReadComponents<3>(fieldName, true);
  return {x, y, z};
}
Vector4 Coffer::ReadEncVector4(std::string_view fieldName) const {
  auto [x, y, z, w] = ReadComponents<4>(fieldName, true);
  return {x, y, z, w};
}

// ---- plain reads ------------------------------------------------------------------------

std::string Coffer::ReadString(std::string_view fieldName) const { return Prefs::GetString(fieldName); }

int Coffer::ReadInt(std::string_view fieldName, int defaultValue) const { return Prefs::GetInt(fieldName, defaultValue); }

float Coffer::ReadFloat(std::string_view fieldName, float defaultValue) const {
  return Prefs::GetFloat(fieldName, defaultValue);
}

bool Coffer::ReadBool(std::string_view fieldName, bool defaultValue) const {
  // The stored int counts as true only when it is 1, the same rule as in ReadEncBool.
  return Prefs::HasKey(fieldName) ? Prefs::GetInt(fieldName) == 1 : defaultValue;
}

std::optional<std::vector<std::uint8_t>> Coffer::ReadBytes(std::string_view fieldName) const {
  if (!Prefs::HasKey(fieldName)) return std::nullopt;
  return Base64::Decode(Prefs::GetString(fieldName));
}

std::optional<Guid> Coffer::ReadGuid(std::string_view fieldName) const {
  if (!Prefs::HasKey(fieldName)) return std::nullopt;
  return Guid::Parse(Prefs::GetString(fieldName));
}

Vector2 Coffer::ReadVector2(std::string_view fieldName) const {
  auto [x, y] = ReadComponents<2>(fieldName, false);
  return {x, y};
}
Vector3 Coffer::ReadVector3(std::string_view fieldName) const {
  auto [x, y, z] = ReadComponents<3>(fieldName, false);
  return {x, y, z};
}
Vector4 Coffer::ReadVector4(std::string_view fieldName) const {
  auto [x, y, z, w] = ReadComponents<4>(fieldName, false);
  return {x, y, z, w};
}

// The picture takes the size of the decoded PNG; the stored size keys are written for
// readers that want the size without decoding, and are not trusted for an allocation.
std::shared_ptr<engine::Texture> Coffer::ReadTexture2D(std::string_view fieldName) const {
  // Presence is judged by the bare field name, where the PNG text is kept; the two size entries
  // are not consulted.
  if (!Prefs::HasKey(fieldName)) return nullptr;
  std::shared_ptr<engine::Texture> picture = engine::Texture::Decode(Base64::Decode(Prefs::GetString(fieldName)));
  // A failed decode becomes an error, so that a null result keeps the single meaning of an absent
  // entry.
  if (!picture) throw FormatError("picture: the text stored under \"" + std::string(fieldName) + "\" is not a PNG picture");
  return picture;
}
