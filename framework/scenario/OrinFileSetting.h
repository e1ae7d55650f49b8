#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"

class OrinCsvData;

// The base of the setting tables: loads every file of its list through the file manager and
// parses them in list order, later files adding to earlier ones. A file that fails is
// reported with an error line and skipped, so the table counts as loaded without it.
class OrinFileSetting {
 public:
  virtual ~OrinFileSetting() = default;

  bool IsLoadEnd() const { return isLoadEnd; }
  // Run on the data manager.
  engine::Task LoadAsync(std::vector<std::string> urlList);
  virtual void ParseFromCsv(const OrinCsvData& csv) = 0;

 private:
  bool isLoadEnd = false;
};
