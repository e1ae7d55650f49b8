#pragma once

#include <map>
#include <string>

#include "framework/scenario/OrinCharacterTextureSettingData3.h"

// The character picture table's clothing level for one name and type.
class OrinCharacterTextureSettingData2 {
 public:
  // The clothing's level, created on first use.
  OrinCharacterTextureSettingData3& Add(const std::string& cloth) { return dataTbl[cloth]; }
  const OrinCharacterTextureSettingData3* Find(const std::string& cloth) const {
    auto found = dataTbl.find(cloth);
    return found == dataTbl.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, OrinCharacterTextureSettingData3, std::less<>> dataTbl;
};
