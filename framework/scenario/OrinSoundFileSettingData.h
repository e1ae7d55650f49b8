#pragma once

#include <string>

// The file name the sound table holds for one label.
class OrinSoundFileSettingData {
 public:
  explicit OrinSoundFileSettingData(std::string fileName) : name(std::move(fileName)) {}
  const std::string& Name() const { return name; }

 private:
  std::string name;
};
