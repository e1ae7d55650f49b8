#pragma once

#include <map>
#include <string>

#include "framework/files/OrinCsvData.h"
#include "framework/scenario/OrinFileSetting.h"

// A table of label → file name (the picture tables and the scenario file table share this
// form): lines of label, file name, no header row; shorter lines are ignored. A label given
// twice keeps its first file name. `Data` is the table's record of one file name.
template <class Data>
class OrinLabelFileSetting : public OrinFileSetting {
 public:
  enum INDEX { LABEL = 0, NAME = 1, MAX = 2 };

  void ParseFromCsv(const OrinCsvData& csv) override {
    for (const OrinCsvLineData& line : csv.CsvLines()) {
      if (line.GetLength() >= MAX) addData(line.ParseString(LABEL), line.ParseString(NAME));
    }
  }
  void addData(const std::string& label, const std::string& name) { dataTbl.try_emplace(label, name); }
  // The file name of `label`, or the label itself when the table has none.
  const std::string& FindFileName(const std::string& label) const {
    auto found = dataTbl.find(label);
    return found == dataTbl.end() ? label : found->second.FindTextureName();
  }

 private:
  std::map<std::string, Data, std::less<>> dataTbl;
};
