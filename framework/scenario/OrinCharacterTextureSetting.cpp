/*
 * Fills a four-level picture lookup from CSV rows and answers queries on it. ParseFromCsv
 * completes each row from the values carried so far and passes it to addData; FindTextureName
 * later descends the same levels key by key. Row order matters, because a row with gaps depends on
 * those above it.
 */
#include "framework/scenario/OrinCharacterTextureSetting.h"

#include "framework/files/OrinCsvData.h"
#include "shell/Debug.h"

void OrinCharacterTextureSetting::ParseFromCsv(const OrinCsvData& csv) {
  std::string name;
  std::string type;
  std::string cloth;
  std::string face;
  std::string texture;
  for (const OrinCsvLineData& line : csv.CsvLines()) {
    // A short row is skipped before anything is read, so the carried values survive it.
    if (line.GetLength() < INDEX_MAX) continue;
    if (!line.ParseString(INDEX_NAME).empty()) {
      name = line.ParseString(INDEX_NAME);
      type.clear();
      cloth.clear();
      face.clear();
      texture.clear();
    }
    // For example, "A,normal,school,smile,a1" followed by ",,,angry,a2" stores a2 under A, normal,
    // school, angry.
    type = line.ParseString(INDEX_TYPE, type);
    cloth = line.ParseString(INDEX_CLOTH, cloth);
    face = line.ParseString(INDEX_FACE, face);
    texture = line.ParseString(INDEX_TEXTURE, texture);
    addData(name, type, cloth, face, texture);
  }
}

void OrinCharacterTextureSetting::addData(const std::string& name, const std::string& type, const std::string& cloth,
                                          const std::string& face, const std::string& texture) {
  // The outer levels are reused when present, so rows sharing a prefix merge into one branch.
  dataTbl[name].Add(type).Add(cloth).Add(face, texture);
}

std::string OrinCharacterTextureSetting::FindTextureName(const std::string& name, const std::string& type,
                                                         const std::string& cloth, const std::string& face) const {
  auto byName = dataTbl.find(name);
  if (byName == dataTbl.end()) {
    Debug::LogError("Not Find Character Texture :" + name + ":" + type + ":" + cloth + ":" + face + ":");
    return {};
  }
  // Each level is checked for null before the next is searched, and the log names the key that
  // missed.
  const OrinCharacterTextureSettingData2* byType = byName->second.Find(type);
  if (!byType) {
    Debug::LogError("Not Find Character Texture Type:" + type);
    return {};
  }
  const OrinCharacterTextureSettingData3* byCloth = byType->Find(cloth);
  if (!byCloth) {
    Debug::LogError("Not Find Character Texture Cloth:" + cloth);
    return {};
  }
  const std::string* texture = byCloth->Find(face);
  if (!texture) {
    Debug::LogError("Not Find Character Texture Face:" + face);
    return {};
  }
  return *texture;
}
