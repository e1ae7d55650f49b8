/*
 * Maps enumeration members and free texts to key names and passes typed reads and writes on to
 * Coffer, which holds the values encrypted. Reads of a setting run inside a guard that turns an
 * exception into the caller's default and reports the key once. Text reads and suffixed int reads
 * bypass that guard, so their exceptions reach the caller. Removal goes straight to the
 * preferences and saves them itself. The component registers itself in Awake and withdraws in
 * OnDestroy, and GetInstance returns whatever is registered at the time.
 */
#include "persistence/OrinSave.h"

#include <exception>

#include "engine/core/Console.h"
#include "engine/core/SingleInstance.h"
#include "engine/prefs/Prefs.h"
#include "persistence/Coffer.h"
#include "persistence/NumberText.h"

namespace {

// Shared by the whole process and kept in memory only; it reads 0 until SetLastVesrion is called.
int lastVersion = 0;

std::string BoolText(bool value) { return value ? "True" : "False"; }

// Joins without a separator: "DICE_NUM" and "3" give "DICE_NUM3". The caller's suffix must keep
// the keys distinct.
std::string WithSuffix(std::string_view name, std::string_view suffix) {
  std::string key(name);
  key.append(suffix);
  return key;
}

}  // namespace

int OrinSave::LastVesrion() { return lastVersion; }
void OrinSave::SetLastVesrion(int version) { lastVersion = version; }

OrinSave* OrinSave::GetInstance() { return engine::SingleInstance<OrinSave>::Get(); }

void OrinSave::Awake() { engine::SingleInstance<OrinSave>::Claim(this); }
void OrinSave::OnDestroy() { engine::SingleInstance<OrinSave>::Release(this); }

// These texts are the keys on storage, so changing a spelling leaves values saved under the old
// one unreachable. The switch has no default; a value outside the enumeration falls through to an
// empty name.
std::string_view OrinSave::KeyName(KEY_BOOL key) {
  switch (key) {
    case KEY_BOOL::SOUND_ENABLE: return "SOUND_ENABLE";
    case KEY_BOOL::MOTION_ENABLE: return "MOTION_ENABLE";
    case KEY_BOOL::ACCEL_ENABLE: return "ACCEL_ENABLE";
    case KEY_BOOL::FPS_ENABLE: return "FPS_ENABLE";
    case KEY_BOOL::END_TUTORIAL: return "END_TUTORIAL";
    case KEY_BOOL::END_NEW_D100: return "END_NEW_D100";
    case KEY_BOOL::END_DEFAUT_BOOKMARK: return "END_DEFAUT_BOOKMARK";
    case KEY_BOOL::END_REVIEW: return "END_REVIEW";
    case KEY_BOOL::END_REVIEW_Ver2: return "END_REVIEW_Ver2";
    case KEY_BOOL::D10_0To10_ENABLE: return "D10_0To10_ENABLE";
  }
  return {};
}

std::string_view OrinSave::KeyName(KEY_FLOAT key) {
  switch (key) {
    case KEY_FLOAT::MOTION_SENSOR: return "MOTION_SENSOR";
    case KEY_FLOAT::ACCEL_SENSOR: return "ACCEL_SENSOR";
  }
  return {};
}

std::string_view OrinSave::KeyName(KEY_STRING key) {
  switch (key) {
    case KEY_STRING::BOOK_MARKS: return "BOOK_MARKS";
  }
  return {};
}

std::string_view OrinSave::KeyName(KEY_INT key) {
  switch (key) {
    case KEY_INT::DICE_NUM: return "DICE_NUM";
    case KEY_INT::DICE_TYPE: return "DICE_TYPE";
    case KEY_INT::DICE_MAT_TYPE: return "DICE_MAT_TYPE";
    case KEY_INT::DICE_COLOR: return "DICE_COLOR";
    case KEY_INT::DICE_FONT_TYPE: return "DICE_FONT_TYPE";
    case KEY_INT::DICE_VERSION: return "DICE_VERSION";
    case KEY_INT::SAVED_NEW: return "SAVED_NEW";
    case KEY_INT::BOOT_COUNT: return "BOOT_COUNT";
  }
  return {};
}

// Takes the read as a callable so that it runs inside the try block; a value computed by the
// caller beforehand would throw outside it. Only exceptions derived from std::exception are turned
// into the default.
template <class Value, class Reading>
Value OrinSave::ReadOrDefault(std::string_view key, Value defaultValue, Reading reading) {
  try {
    return reading();
  } catch (const std::exception& error) {
    ReportUnreadable(key, error.what());
    return defaultValue;
  }
}

void OrinSave::ReportUnreadable(std::string_view key, const char* reason) {
  // emplace reports false when the key is already in the set, so repeated reads of one damaged
  // value log a single line. Writing the key does not take it out of the set.
  if (!reportedUnreadable_.emplace(key).second) return;
  std::filesystem::path file = engine::Prefs::database().folder() / engine::PrefsDatabase::kFileName;
  engine::Console::Error("store: the stored value of " + std::string(key) + " in " + file.string() +
                         " cannot be read (" + reason + "); its default is used until it is written again");
}

bool OrinSave::ReadBool(KEY_BOOL key, bool defaultValue) {
  std::string_view name = KeyName(key);
  DebugLogWrap("ReadBool " + std::string(name) + "...." + BoolText(defaultValue));
  // The default goes in twice: Coffer uses it for an absent key, and ReadOrDefault for a stored
  // value that fails to read.
  bool result = ReadOrDefault(name, defaultValue, [&] { return Coffer::instance().ReadEncBool(name, defaultValue); });
  DebugLogWrap("ReadBool " + std::string(name) + " " + BoolText(result));
  return result;
}

void OrinSave::WriteBool(KEY_BOOL key, bool value) {
  std::string_view name = KeyName(key);
  DebugLogWrap("WriteBool " + std::string(name) + " " + BoolText(value));
  // The argument's type selects the WriteEnc overload, so a bool must stay a bool here to match
  // ReadEncBool.
  Coffer::instance().WriteEnc(name, value);
}

float OrinSave::ReadFloat(KEY_FLOAT key, float defaultValue) {
  std::string_view name = KeyName(key);
  float result = ReadOrDefault(name, defaultValue, [&] { return Coffer::instance().ReadEncFloat(name, defaultValue); });
  DebugLogWrap("ReadFloat " + std::string(name) + " " + NumberText::FormatFloat(result));
  return result;
}

void OrinSave::WriteFloat(KEY_FLOAT key, float value) {
  std::string_view name = KeyName(key);
  DebugLogWrap("WriteFloat " + std::string(name) + " " + NumberText::FormatFloat(value));
  Coffer::instance().WriteEnc(name, value);
}

std::string OrinSave::ReadString(KEY_STRING key, std::string_view defaultValue) {
  return ReadString(KeyName(key), defaultValue);
}

std::string OrinSave::ReadString(std::string_view keyString, std::string_view defaultValue) {
  std::string result =
      engine::Prefs::HasKey(keyString) ? Coffer::instance().ReadEncString(keyString) : std::string(defaultValue);
  DebugLogWrap("ReadString " + std::string(keyString) + " " + result);
  return result;
}

void OrinSave::WriteString(KEY_STRING key, std::string_view value) { WriteString(KeyName(key), value); }

void OrinSave::WriteString(std::string_view keyString, std::string_view value) {
  DebugLogWrap("WriteString " + std::string(keyString) + " " + std::string(value));
  Coffer::instance().WriteEnc(keyString, value);
}

int OrinSave::ReadInt(KEY_INT key, int defaultValue) {
  std::string_view name = KeyName(key);
  // The guard sits here and not in ReadIntSub, because the suffixed overload calls ReadIntSub too
  // and must let errors through.
  return ReadOrDefault(name, defaultValue, [&] { return ReadIntSub(name, defaultValue); });
}

int OrinSave::ReadInt(KEY_INT key, std::string_view keySubStr, int defaultValue) {
  // The joined key is a temporary that lives until the call returns, long enough for the view
  // ReadIntSub receives.
  return ReadIntSub(WithSuffix(KeyName(key), keySubStr), defaultValue);
}

void OrinSave::WriteInt(KEY_INT key, int value) { WriteIntSub(KeyName(key), value); }

void OrinSave::WriteInt(KEY_INT key, std::string_view keySubStr, int value) {
  WriteIntSub(WithSuffix(KeyName(key), keySubStr), value);
}

int OrinSave::ReadIntSub(std::string_view keyString, int defaultValue) {
  DebugLogWrap("ReadInt " + std::string(keyString) + "...." + NumberText::FormatInt(defaultValue));
  int result = Coffer::instance().ReadEncInt(keyString, defaultValue);
  DebugLogWrap("ReadInt " + std::string(keyString) + " " + NumberText::FormatInt(result));
  return result;
}

void OrinSave::WriteIntSub(std::string_view keyString, int value) {
  DebugLogWrap("WriteInt " + std::string(keyString) + " " + NumberText::FormatInt(value));
  Coffer::instance().WriteEnc(keyString, value);
}

// Saved at once like every write, so a removed record cannot come back after a crash.
void OrinSave::DeleteKey(std::string_view keyString) {
  DebugLogWrap("DeleteKey " + std::string(keyString));
  engine::Prefs::DeleteKey(keyString);
  engine::Prefs::Save();
}

// The erasure is saved before the three flags are written, so they are the entries left
// afterwards. Each WriteBool saves again through Coffer; moving these writes above the erasure
// would lose them.
void OrinSave::DeleteAll() {
  engine::Prefs::DeleteAll();
  engine::Prefs::Save();
  WriteBool(KEY_BOOL::END_NEW_D100, false);
  WriteBool(KEY_BOOL::END_REVIEW, false);
  WriteBool(KEY_BOOL::END_REVIEW_Ver2, false);
}

// Discards the line, but callers still build its text on every operation, including the stored
// values.
void OrinSave::DebugLogWrap(const std::string&) {}
