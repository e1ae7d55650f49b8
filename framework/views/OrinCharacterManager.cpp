/*
 * Looks characters up by name and remembers the last one asked for as current, which is the one
 * FadeOut acts on.
 */
#include "framework/views/OrinCharacterManager.h"

OrinCharacterData& OrinCharacterManager::FindCharacterData(const std::string& name) {
  auto found = characterTbl.find(name);
  if (found == characterTbl.end()) {
    found = characterTbl.emplace(name, std::make_unique<OrinCharacterData>(name)).first;
  }
  // The raw pointer stays valid as the table grows, because the map owns each record through a
  // unique_ptr.
  current = found->second.get();
  return *current;
}

void OrinCharacterManager::SetCharacter(const std::string& name, const std::string& type, const std::string& cloth,
                                        const std::string& face) {
  OrinCharacterData& record = FindCharacterData(name);
  record.UpdateType(type);
  record.UpdateCloth(cloth);
  record.UpdateFace(face);
}

void OrinCharacterManager::FadeOut() {
  if (current) current->FadeOut();
}

void OrinCharacterManager::LateUpdate() {
  // Records that are not current advance too, so a fade finishes even after another character
  // takes over.
  for (auto& [name, record] : characterTbl) record->UpdateTime();
}
