#pragma once

#include <string>

// The file name the scenario file table holds for one label.
class OrinScenarioFileSettingData {
 public:
  explicit OrinScenarioFileSettingData(std::string fileName) : name(std::move(fileName)) {}
  const std::string& FindTextureName() const { return name; }

 private:
  std::string name;
};
