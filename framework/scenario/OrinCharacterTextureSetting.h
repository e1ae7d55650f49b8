#pragma once

#include <map>
#include <string>

#include "framework/scenario/OrinCharacterTextureSettingData.h"
#include "framework/scenario/OrinFileSetting.h"

// The character picture table: lines of name, type, clothing, face, picture file name (no
// header row; lines of fewer than five cells are ignored). Lines come in blocks: a name
// starts a block and clears the carried values, an empty name continues the block above, and
// each empty cell of type, clothing, face or picture takes the value carried from the line
// above. Stored as name → type → clothing → face → picture.
class OrinCharacterTextureSetting : public OrinFileSetting {
 public:
  static constexpr int INDEX_NAME = 0;
  static constexpr int INDEX_TYPE = 1;
  static constexpr int INDEX_CLOTH = 2;
  static constexpr int INDEX_FACE = 3;
  static constexpr int INDEX_TEXTURE = 4;
  static constexpr int INDEX_MAX = 5;

  void ParseFromCsv(const OrinCsvData& csv) override;
  void addData(const std::string& name, const std::string& type, const std::string& cloth, const std::string& face,
               const std::string& texture);
  // The picture of that look, or the empty name after an error line naming the level missed.
  std::string FindTextureName(const std::string& name, const std::string& type, const std::string& cloth,
                              const std::string& face) const;

 private:
  std::map<std::string, OrinCharacterTextureSettingData, std::less<>> dataTbl;
};
