#pragma once

#include <string>

// The file name a picture table holds for one label.
class OrinBgTextureSettingData {
 public:
  explicit OrinBgTextureSettingData(std::string fileName) : name(std::move(fileName)) {}
  const std::string& FindTextureName() const { return name; }

 private:
  std::string name;
};
