#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

// The application's settings and records by key. Every value goes through the encrypted
// operations of the store (Coffer), so each one is held encrypted and on storage when the
// write returns. A key is named by a member of one of the four enumerations (stored under
// the member's name), by a member followed by a suffix, or by a free text.
//
// A setting (a bool, float or int under a member name alone) whose stored value cannot be
// read (damaged, written under another key, of another type) reads as the default the
// caller passes, with one error line per key and run naming the key and the store's file;
// its next write replaces it. Records (texts, per-set keys) keep the store's errors for
// their readers, which report them in their own terms.
class OrinSave : public engine::Component {
 public:
  enum class KEY_BOOL {
    SOUND_ENABLE = 1,
    MOTION_ENABLE = 2,
    ACCEL_ENABLE = 3,
    FPS_ENABLE = 4,
    END_TUTORIAL = 5,
    END_NEW_D100 = 6,
    END_DEFAUT_BOOKMARK = 7,
    END_REVIEW = 8,
    END_REVIEW_Ver2 = 9,
    D10_0To10_ENABLE = 10,
  };
  enum class KEY_FLOAT { MOTION_SENSOR = 0, ACCEL_SENSOR = 1 };
  enum class KEY_STRING { BOOK_MARKS = 0 };
  enum class KEY_INT {
    DICE_NUM = 0,
    DICE_TYPE = 1,
    DICE_MAT_TYPE = 2,
    DICE_COLOR = 3,
    DICE_FONT_TYPE = 4,
    DICE_VERSION = 5,
    SAVED_NEW = 6,
    BOOT_COUNT = 7,
  };

  // The version of the stored data this application writes.
  static constexpr int CURRENT_VERSION = 2;
  // The stored-data version found at start-up (set by the dice table).
  static int LastVesrion();
  static void SetLastVesrion(int version);

  // The registered instance, or null when the scene has none.
  static OrinSave* GetInstance();

  // The stored key text of a member: its name exactly as spelled.
  static std::string_view KeyName(KEY_BOOL key);
  static std::string_view KeyName(KEY_FLOAT key);
  static std::string_view KeyName(KEY_STRING key);
  static std::string_view KeyName(KEY_INT key);

  bool ReadBool(KEY_BOOL key, bool defaultValue);
  void WriteBool(KEY_BOOL key, bool value);
  float ReadFloat(KEY_FLOAT key, float defaultValue);
  void WriteFloat(KEY_FLOAT key, float value);
  std::string ReadString(KEY_STRING key, std::string_view defaultValue);
  std::string ReadString(std::string_view keyString, std::string_view defaultValue);
  // value must not be empty (the cipher refuses it); remove the key with DeleteKey instead.
  void WriteString(KEY_STRING key, std::string_view value);
  void WriteString(std::string_view keyString, std::string_view value);
  int ReadInt(KEY_INT key, int defaultValue);
  int ReadInt(KEY_INT key, std::string_view keySubStr, int defaultValue);
  void WriteInt(KEY_INT key, int value);
  void WriteInt(KEY_INT key, std::string_view keySubStr, int value);
  int ReadIntSub(std::string_view keyString, int defaultValue);
  void WriteIntSub(std::string_view keyString, int value);
  void DeleteKey(std::string_view keyString);
  // Removes every stored entry, then writes END_NEW_D100, END_REVIEW and END_REVIEW_Ver2 as false.
  void DeleteAll();

  // Receives the trace lines of every operation; silent in this system.
  void DebugLogWrap(const std::string& log);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  template <class Value, class Reading>
  Value ReadOrDefault(std::string_view key, Value defaultValue, Reading reading);
  void ReportUnreadable(std::string_view key, const char* reason);

  std::set<std::string, std::less<>> reportedUnreadable_;
};
