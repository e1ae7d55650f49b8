#pragma once

#include <map>
#include <string>

// The character picture table's last level: face → picture file name, for one name, type and
// clothing. A face given twice keeps its first picture.
class OrinCharacterTextureSettingData3 {
 public:
  void Add(const std::string& face, const std::string& texture) { dataTbl.try_emplace(face, texture); }
  const std::string* Find(const std::string& face) const {
    auto found = dataTbl.find(face);
    return found == dataTbl.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, std::string, std::less<>> dataTbl;
};
