#pragma once

#include <string>
#include <vector>

#include "catalog/DiceResourceData.h"

class LittleEndianReader;
class LittleEndianWriter;

// An ordered list of catalog entries with an identifier derived from its content (or the
// key it was loaded from) and a display name such as "2D6 +1D20". Immutable: a changed
// selection is a new set. Stored in the settings as the Base64 text of a little-endian
// record under its identifier, with the marker "SAVED_NEW" + identifier; sets of older
// versions are read from their per-field keys until they are next written.
class DiceResourceDataSet {
 public:
  static constexpr const char* ID_HEADER_DICE_LIST = "ID_DiceList";
  static constexpr int VERSION = 0;
  // The most dice the table holds: the picker stops there and a stored set of more is read
  // as its first MAX_DICE (more would keep the start-up roll from ever ending).
  static constexpr int MAX_DICE = 100;

  explicit DiceResourceDataSet(std::vector<DiceResourceData> dataList);
  // Loads the set stored under id; its identifier stays id.
  explicit DiceResourceDataSet(std::string id);

  const std::vector<DiceResourceData>& DataList() const { return dataList; }
  const std::string& ID() const { return id; }
  const std::string& Name() const { return name; }

  // "2D6 +1D20"; the percentile tens dice are counted with the localized word ("1DPercent").
  std::string InitName() const;
  // Exactly a tens die and a ten-sided die with numerals, in either order.
  bool IsD100() const;
  // The name without spaces, cut to four characters and ".." from six characters on.
  std::string GetSimpleName() const;
  void Save() const;

  static std::string GetID(const std::vector<DiceResourceData>& resourceDataSet);
  static void Save(const std::vector<DiceResourceData>& resourceDataSet);
  static void Save(const std::string& id, const std::vector<DiceResourceData>& resourceDataSet);
  static std::vector<DiceResourceData> Load(const std::string& id);
  // Never throws: a failure is written to the error log as "Save Erro : ...".
  static void Write(const std::string& id, const std::vector<DiceResourceData>& resourceDataSet);
  static void Write(LittleEndianWriter& writer, const std::vector<DiceResourceData>& resourceDataSet);
  // A record that cannot be read (unknown version, not Base64, shorter than it announces,
  // not decryptable) reads as an empty list with an error line.
  static std::vector<DiceResourceData> Read(const std::string& id);
  static std::vector<DiceResourceData> Read(LittleEndianReader& reader);
  static bool IsSavedLegacy(const std::string& id);
  static std::vector<DiceResourceData> LoadLegacy(const std::string& id);

 private:
  std::vector<DiceResourceData> dataList;
  std::string id;
  std::string name;
};
