#pragma once

#include <map>
#include <string>

#include "framework/scenario/OrinFileSetting.h"
#include "framework/scenario/OrinSoundFileSettingData.h"

// The sound table: a header line per file, then lines of type, label, file name. An empty
// type repeats the type of the line above (within one file); "BGM" lines are music, "SE"
// lines effects, any other type is reported and not stored; shorter lines are ignored. A
// label given twice keeps its first file name.
class OrinSoundFileSetting : public OrinFileSetting {
 public:
  enum INDEX { TYPE = 0, LABEL = 1, NAME = 2, MAX = 3 };

  void ParseFromCsv(const OrinCsvData& csv) override;
  // The stored file name, or the label itself.
  const std::string& FindBgmFileName(const std::string& label) const;
  const std::string& FindSeFileName(const std::string& label) const;

 private:
  using Table = std::map<std::string, OrinSoundFileSettingData, std::less<>>;
  static const std::string& Find(const Table& table, const std::string& label);

  Table bgmDataTbl;
  Table seDataTbl;
};
