/*
 * Exercises Coffer, which keeps encrypted and plain values as entries in Prefs. The tests write
 * through Coffer, look at the raw entry through Prefs where the stored form matters, and read back
 * through Coffer, often after Restart() so that the value has to come from storage. Later tests
 * cover how the instance is found or created, where the key setting comes from, and what happens
 * to a store when the key is changed, wrong or unusable. Reported problems are collected in
 * errors, which tests clear before the step whose messages they count.
 */
#include "persistence/Coffer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/prefs/Prefs.h"
#include "engine/render/Texture.h"
#include "persistence/ArgumentNullError.h"
#include "persistence/Base64.h"
#include "persistence/CryptoError.h"
#include "persistence/FormatError.h"
#include "persistence/NoPasswordError.h"
#include "persistence/StoreKeySetting.h"
#include "tests/persistence/StoreFixture.h"

namespace {

using engine::Prefs;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using Bytes = std::vector<std::uint8_t>;

class CofferTest : public StoreFixture {
 protected:
  // Asks for the instance on each call, so a test can keep using store() after a restart without
  // holding a reference from before it.
  Coffer& store() { return Coffer::instance(); }
};

// Compares with ciphertexts made by another tool, so a change of text encoding, padding or key
// derivation fails here even if Coffer could still read its own output.
TEST_F(CofferTest, EncryptedValuesAreStoredAsTheKnownCiphertexts) {
  store().WriteEnc("k", -3);
  EXPECT_EQ(Prefs::GetString("k"), "7QpkqIqeI0kfwZl4XOyHQg==");
  // "-3" is 4 bytes in UTF-16 and is padded to one 16-byte block, which Base64 writes as 24
  // characters.
  EXPECT_EQ(Prefs::GetString("k").size(), 24u);
  EXPECT_EQ(store().ReadEncInt("k", 0), -3);
  for (const auto& vector : cipher_vectors::kVectors) {
    store().WriteEnc("text", vector.plaintext);
    EXPECT_EQ(Prefs::GetString("text"), vector.base64);
  }
  // Booleans are encrypted as the texts "1" and "0", so they give the same ciphertexts as those
  // two vectors.
  store().WriteEnc("on", true);
  store().WriteEnc("off", false);
  EXPECT_EQ(Prefs::GetString("on"), "pWlXdEdLs5W4AwK6zvZ6qA==");
  EXPECT_EQ(Prefs::GetString("off"), "VnTIzziaSbIjNkbgLbFYVQ==");
}

TEST_F(CofferTest, EveryEncryptedFormRoundTripsAcrossARestart) {
  const Guid guid = Guid::Parse("a1b2c3d4-e5f6-4a7b-8c9d-e0f1a2b3c4d5");
  const Bytes bytes = {0, 1, 2, 0xFF};
  store().WriteEnc("s", "日本語 \xF0\x9F\x8E\xB2");
  // The lowest int is written as a subtraction because 2147483648 does not fit in an int, and
  // negating it would give a wider type.
  store().WriteEnc("i", -2147483647 - 1);
  store().WriteEnc("f", 0.8f);
  store().WriteEnc("b", true);
  store().WriteEnc("bytes", std::span<const std::uint8_t>(bytes));
  store().WriteEnc("guid", guid);
  store().WriteEnc("v2", Vector2(1.5f, -2));
  store().WriteEnc("v3", Vector3(1, 2, 3));
  store().WriteEnc("v4", Vector4(0.1f, 0.2f, 0.3f, 0.4f));
  Restart();
  EXPECT_EQ(store().ReadEncString("s"), "日本語 \xF0\x9F\x8E\xB2");
  EXPECT_EQ(store().ReadEncInt("i", 0), -2147483647 - 1);
  EXPECT_EQ(store().ReadEncFloat("f", 0), 0.8f);
  EXPECT_TRUE(store().ReadEncBool("b", false));
  EXPECT_EQ(store().ReadEncBytes("bytes"), bytes);
  EXPECT_EQ(store().ReadEncGuid("guid"), guid);
  EXPECT_EQ(store().ReadEncVector2("v2"), Vector2(1.5f, -2));
  EXPECT_EQ(store().ReadEncVector3("v3"), Vector3(1, 2, 3));
  EXPECT_EQ(store().ReadEncVector4("v4"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
  // A vector has no entry of its own: each component is stored under the key with a V1_, V2_, V3_
  // or V4_ prefix, so the bare key stays absent.
  EXPECT_TRUE(Prefs::HasKey("V1_v3") && Prefs::HasKey("V2_v3") && Prefs::HasKey("V3_v3"));
  EXPECT_FALSE(Prefs::HasKey("v3"));
}

TEST_F(CofferTest, EveryPlainFormRoundTripsAcrossARestart) {
  const Guid guid = Guid::NewGuid();
  const Bytes bytes = {9, 8, 7};
  // Unequal sides and two differently coloured opposite corners make swapped dimensions or a
  // reordered pixel row show up in the comparison.
  engine::Texture picture(3, 2, engine::Color(0, 0, 0, 1));
  picture.SetPixel(0, 0, engine::Color(1, 0, 0, 1));
  picture.SetPixel(2, 1, engine::Color(0, 0, 1, 0.5f));
  store().Write("s", "plain text");
  store().Write("i", 12);
  store().Write("f", -0.25f);
  store().Write("b", true);
  store().Write("bytes", std::span<const std::uint8_t>(bytes));
  store().Write("guid", guid);
  store().Write("v2", Vector2(1, 2));
  store().Write("v3", Vector3(1, 2, 3));
  store().Write("v4", Vector4(1, 2, 3, 4));
  store().Write("pic", picture);
  Restart();
  EXPECT_EQ(store().ReadString("s"), "plain text");
  EXPECT_EQ(store().ReadInt("i", 0), 12);
  // A plain int is a native Prefs int, readable without Coffer, while plain bytes are stored as
  // Base64 text and a Guid as its printed form.
  EXPECT_EQ(Prefs::GetInt("i"), 12);
  EXPECT_EQ(store().ReadFloat("f", 0), -0.25f);
  EXPECT_TRUE(store().ReadBool("b", false));
  EXPECT_EQ(Prefs::GetString("bytes"), "CQgH");
  EXPECT_EQ(store().ReadBytes("bytes"), bytes);
  EXPECT_EQ(Prefs::GetString("guid"), guid.ToString());
  EXPECT_EQ(store().ReadGuid("guid"), guid);
  EXPECT_EQ(store().ReadVector2("v2"), Vector2(1, 2));
  EXPECT_EQ(store().ReadVector3("v3"), Vector3(1, 2, 3));
  EXPECT_EQ(store().ReadVector4("v4"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(Prefs::GetFloat("V4_v4"), 4.0f);
  // The size of a texture is kept in two int entries of its own, T2DW_ for the width and T2DH_ for
  // the height.
  EXPECT_EQ(Prefs::GetInt("T2DW_pic"), 3);
  EXPECT_EQ(Prefs::GetInt("T2DH_pic"), 2);
  std::shared_ptr<engine::Texture> loaded = store().ReadTexture2D("pic");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width, 3);
  EXPECT_EQ(loaded->height, 2);
  EXPECT_EQ(loaded->pixels, picture.pixels);
}

// An absent key is not an error. Readers that take a default return it; the others give empty
// text, a zero vector, a null texture, or a result that tests false.
TEST_F(CofferTest, AbsentKeysGiveTheDefaults) {
  EXPECT_EQ(store().ReadEncString("x"), "");
  EXPECT_EQ(store().ReadEncInt("x", 7), 7);
  EXPECT_EQ(store().ReadEncFloat("x", 0.5f), 0.5f);
  EXPECT_TRUE(store().ReadEncBool("x", true));
  EXPECT_FALSE(store().ReadEncBytes("x"));
  EXPECT_FALSE(store().ReadEncGuid("x"));
  EXPECT_EQ(store().ReadEncVector3("x"), Vector3());
  EXPECT_EQ(store().ReadString("x"), "");
  EXPECT_EQ(store().ReadInt("x", 4), 4);
  EXPECT_FALSE(store().ReadBool("x", false));
  EXPECT_FALSE(store().ReadBytes("x"));
  EXPECT_EQ(store().ReadVector2("x"), Vector2());
  EXPECT_EQ(store().ReadTexture2D("x"), nullptr);
}

TEST_F(CofferTest, BoolIsTrueOnlyForOne) {
  store().WriteEnc("k", true);
  EXPECT_TRUE(store().ReadEncBool("k", false));
  // 5 is a valid number but not 1, so the result is false even though the default is true: the
  // default applies only to an absent key.
  store().WriteEnc("k", 5);
  EXPECT_FALSE(store().ReadEncBool("k", true));
  // Text that is no number throws instead of falling back to the default.
  store().WriteEnc("k", "yes");
  EXPECT_THROW(store().ReadEncBool("k", false), FormatError);
  store().Write("plain", 2);
  EXPECT_FALSE(store().ReadBool("plain", true));
}

TEST_F(CofferTest, VectorWithAMissingComponentReadsAsZero) {
  store().WriteEnc("v", Vector3(1, 2, 3));
  Prefs::DeleteKey("V3_v");
  // One lost component turns the whole vector to zero, not to (1, 2, 0). The two-component read
  // needs only V1_v and V2_v, so it still finds (1, 2).
  EXPECT_EQ(store().ReadEncVector3("v"), Vector3());
  EXPECT_EQ(store().ReadEncVector2("v"), Vector2(1, 2));
}

TEST_F(CofferTest, EmptyTextIsRefusedAndTheEarlierValueStays) {
  store().WriteEnc("k", "before");
  // A try block is used instead of EXPECT_THROW so that the message can be checked too;
  // ADD_FAILURE is reached only when nothing was thrown.
  try {
    store().WriteEnc("k", "");
    ADD_FAILURE() << "no error";
  } catch (const ArgumentNullError& error) {
    EXPECT_STREQ(error.what(), "Plaintext is null");
  }
  Restart();
  EXPECT_EQ(store().ReadEncString("k"), "before");
}

// Equal values under one key must give equal text, which the comparisons with known ciphertexts
// also depend on.
TEST_F(CofferTest, SameValueIsStoredAsTheSameText) {
  store().WriteEnc("a", 0.8f);
  std::string first = Prefs::GetString("a");
  store().WriteEnc("a", 0.8f);
  EXPECT_EQ(Prefs::GetString("a"), first);
}

TEST_F(CofferTest, PlainAndEncryptedFamiliesDoNotMix) {
  store().Write("plain", 5);
  // The key exists, so the default is not used, but its entry is an int and offers no text to
  // decrypt.
  EXPECT_THROW(store().ReadEncInt("plain", 0), ArgumentNullError);
  store().Write("plainText", "hello");
  // "hello" has five characters, which cannot be Base64, so the read fails at decoding, before any
  // decryption.
  EXPECT_THROW(store().ReadEncString("plainText"), FormatError);
  store().WriteEnc("secret", "hello");
  // The plain reader does not notice encryption and hands back the ciphertext as it is stored.
  EXPECT_EQ(store().ReadString("secret"), Prefs::GetString("secret"));
  EXPECT_NE(store().ReadString("secret"), "hello");
}

TEST_F(CofferTest, ChangeDBKeyNeedsThirtyTwoBytesAndDoesNotReencrypt) {
  store().WriteEnc("k", "written under the first key");
  try {
    // 31 bytes is one short of the minimum. The read after the refusal shows that the earlier key
    // is still in use.
    store().ChangeDBKey(Bytes(31, 1));
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Database key must be at least 32 bytes");
  }
  EXPECT_EQ(store().ReadEncString("k"), "written under the first key");
  store().ChangeDBKey(Bytes(32, 1));
  // The entry was left encrypted under the first key, so the new key cannot read it. Code that
  // changes the key must rewrite the values it wants to keep.
  EXPECT_THROW(store().ReadEncString("k"), CryptoError);
  store().WriteEnc("k2", 9);
  EXPECT_EQ(store().ReadEncInt("k2", 0), 9);
}

TEST_F(CofferTest, InstanceIsCreatedOnceOnANamedObject) {
  Coffer& first = Coffer::instance();
  EXPECT_EQ(&Coffer::instance(), &first);
  // With no Coffer in the scene, the first call to instance() makes a game object of this name and
  // puts the component on it.
  engine::GameObject* holder = scene->Find("Temp Instance of Coffer");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->GetComponent<Coffer>(), &first);
}

TEST_F(CofferTest, InstanceBindsTheStoreTheSceneHolds) {
  // Must come before the first instance() call, which looks for a component in the scene before it
  // creates one.
  Coffer* placed = scene->CreateGameObject("Store").AddComponent<Coffer>();
  EXPECT_EQ(&Coffer::instance(), placed);
  EXPECT_EQ(scene->Find("Temp Instance of Coffer"), nullptr);
}

TEST_F(CofferTest, InstanceWithoutASceneIsAnError) {
  scene.reset();
  EXPECT_THROW(Coffer::instance(), std::runtime_error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Problem during the creation of Coffer");
  // Gives the fixture a scene again before the test ends.
  scene = std::make_unique<engine::Scene>();
}

TEST_F(CofferTest, KeyComesFromTheDeploymentFileUnlessTheEnvironmentSetsIt) {
  const char* source = std::getenv("DICE_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(StoreKeySetting::ReadFile(std::filesystem::path(source) / "config/deploy.json"), cipher_vectors::kKeyText);
  EXPECT_EQ(StoreKeySetting::Read(), cipher_vectors::kKeyText);
  ::setenv("DICE_STORE_KEY", "{00000000-1111-4222-8333-444444444444}{55555555-6666-4777-8888-999999999999}", 1);
  // The environment wins while it is set, and the next Read() after its removal returns the file's
  // key, so the setting is looked up afresh on each call.
  EXPECT_NE(StoreKeySetting::Read(), cipher_vectors::kKeyText);
  ::unsetenv("DICE_STORE_KEY");
  // The copy installed beside the assets.
  EXPECT_EQ(StoreKeySetting::Read(), cipher_vectors::kKeyText);
  EXPECT_TRUE(errors.empty());
}

TEST_F(CofferTest, BadKeySettingsAreReportedWithoutTheKey) {
  const std::string secret = "short-secret";
  // Three different failures: valid JSON without the field, text that is not JSON, and a key that
  // is too short.
  const std::pair<const char*, std::string> files[] = {
      {"no field", R"({"other": 1})"},
      {"not json", "storeKey = x"},
      {"short key", R"({"storeKey": ")" + secret + R"("})"},
  };
  for (const auto& [name, content] : files) {
    SCOPED_TRACE(name);
    errors.clear();
    // The stream that fills this file has its own braces, so it is closed and flushed before
    // ReadFile opens the file.
    std::filesystem::path file = folder / "deploy.json";
    { std::ofstream(file) << content; }
    EXPECT_FALSE(StoreKeySetting::ReadFile(file));
    ASSERT_EQ(errors.size(), 1u);
    // The report may describe the problem but must not quote the key.
    EXPECT_EQ(errors[0].find(secret), std::string::npos) << errors[0];
  }
  errors.clear();
  EXPECT_FALSE(StoreKeySetting::ReadFile(folder / "missing.json"));
  EXPECT_EQ(errors.size(), 1u);
  errors.clear();
  std::filesystem::create_directory(folder / "folder.json");
  EXPECT_FALSE(StoreKeySetting::ReadFile(folder / "folder.json"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("is a folder"), std::string::npos) << errors[0];
}

// Settings stored under another key are not read, not overwritten and not mixed with this
// run's: the user is told which folder holds them and how to get them back.
TEST_F(CofferTest, AStoreOfAnotherKeyIsLeftAsItIsAndSaidSo) {
  store().WriteEnc("count", 7);
  store().WriteEnc("name", "kept");
  Restart();
  ::setenv("DICE_STORE_KEY", "{00000000-1111-4222-8333-444444444444}{55555555-6666-4777-8888-999999999999}", 1);
  errors.clear();
  // The stored 7 cannot be read under the new key, so the caller gets its default of 1 and one
  // report.
  EXPECT_EQ(store().ReadEncInt("count", 1), 1) << "read as absent, no cipher error";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("stored with another key"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(folder.string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("DICE_STORE_KEY"), std::string::npos) << errors[0];
  store().WriteEnc("count", 2);
  // From here on writes stay out of the file, so the 2 written above is lost at the restart and
  // the 7 survives.
  EXPECT_FALSE(Prefs::database().persistent());
  Restart();
  ::setenv("DICE_STORE_KEY", cipher_vectors::kKeyText, 1);
  errors.clear();
  EXPECT_EQ(store().ReadEncInt("count", 0), 7);
  EXPECT_EQ(store().ReadEncString("name"), "kept");
  EXPECT_TRUE(errors.empty());
}

// One damaged value among good ones is a damaged value, not another key.
TEST_F(CofferTest, ADamagedValueAmongGoodOnesKeepsTheStore) {
  store().WriteEnc("a", 1);
  store().WriteEnc("b", 2);
  store().WriteEnc("c", 3);
  // Well-formed Base64 of one whole 16-byte block, so neither its text nor its length gives the
  // damage away.
  Prefs::SetString("b", "AAAAAAAAAAAAAAAAAAAAAA==");
  // This edit bypasses Coffer, so the test saves it itself before the restart.
  Prefs::Save();
  Restart();
  errors.clear();
  EXPECT_EQ(store().ReadEncInt("a", 0), 1);
  EXPECT_TRUE(Prefs::database().persistent());
  EXPECT_TRUE(errors.empty());
}

TEST_F(CofferTest, StoreWithoutAKeyRefusesEveryEncryptedValue) {
  ::setenv("DICE_STORE_KEY", "too short", 1);
  // Built directly, outside any scene, while the setting is unusable; it ends up with an empty
  // password.
  Coffer unkeyed;
  EXPECT_TRUE(unkeyed.crypt().Password().empty());
  EXPECT_THROW(unkeyed.WriteEnc("k", 1), NoPasswordError);
  // The refusal comes before anything is stored, so no entry is left behind.
  EXPECT_FALSE(Prefs::HasKey("k"));
}

}  // namespace
