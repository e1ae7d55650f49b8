#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "framework/views/OrinCharacterData.h"

// The scenario's characters: one record per name, created on first mention and kept for the
// scene's life (look and portrait survive jumps). Only the current character is shown; a
// line by another character switches to that character's own portrait at once. In event
// mode (an event picture fills the screen) character lines keep their looks but get no new
// portrait.
class OrinCharacterManager : public engine::Component {
 public:
  using CharacterTable = std::map<std::string, std::unique_ptr<OrinCharacterData>, std::less<>>;

  // The record of `name`, created when missing; it becomes the current character.
  OrinCharacterData& FindCharacterData(const std::string& name);
  // FindCharacterData(name), then each non-empty look value replaces the record's.
  void SetCharacter(const std::string& name, const std::string& type, const std::string& cloth,
                    const std::string& face);
  // The current character's portrait fades out, if there is a current character.
  void FadeOut();

  OrinCharacterData* GetCurrent() const { return current; }
  const CharacterTable& CharacterTbl() const { return characterTbl; }
  bool IsEventMode() const { return isEventMode; }
  void SetEventMode(bool eventMode) { isEventMode = eventMode; }

 protected:
  // Advances every record's portrait fade.
  void LateUpdate() override;

 private:
  CharacterTable characterTbl;
  OrinCharacterData* current = nullptr;
  bool isEventMode = false;
};
