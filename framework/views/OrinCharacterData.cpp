/*
 * Lets a caller name just what changes: after face "smile", an empty face keeps "smile" and "sad"
 * replaces it.
 */
#include "framework/views/OrinCharacterData.h"

void OrinCharacterData::UpdateType(const std::string& type) {
  if (!type.empty()) currentType = type;
}

void OrinCharacterData::UpdateCloth(const std::string& cloth) {
  if (!cloth.empty()) currentCloth = cloth;
}

void OrinCharacterData::UpdateFace(const std::string& face) {
  if (!face.empty()) currentFace = face;
}
