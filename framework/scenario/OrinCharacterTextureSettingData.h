#pragma once

#include <map>
#include <string>

#include "framework/scenario/OrinCharacterTextureSettingData2.h"

// The character picture table's type level for one name.
class OrinCharacterTextureSettingData {
 public:
  // The type's level, created on first use.
  OrinCharacterTextureSettingData2& Add(const std::string& type) { return dataTbl[type]; }
  const OrinCharacterTextureSettingData2* Find(const std::string& type) const {
    auto found = dataTbl.find(type);
    return found == dataTbl.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, OrinCharacterTextureSettingData2, std::less<>> dataTbl;
};
