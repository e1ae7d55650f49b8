#pragma once

#include <string>

#include "framework/views/OrinFadeTexture.h"

// One character of the scenario: its current type, clothing and face and its own dissolving
// portrait. The scenario parser keeps records of the same type as its per-file memory of
// each character's last look.
class OrinCharacterData {
 public:
  explicit OrinCharacterData(std::string characterName) : name(std::move(characterName)) {}

  const std::string& Name() const { return name; }
  const std::string& CurrentType() const { return currentType; }
  const std::string& CurrentFace() const { return currentFace; }
  const std::string& CurrentCloth() const { return currentCloth; }
  const OrinFadeTexture& Texture() const { return texture; }

  // Each sets its value only when the argument is not empty.
  void UpdateType(const std::string& type);
  void UpdateCloth(const std::string& cloth);
  void UpdateFace(const std::string& face);
  void UpdateTexture(OrinFadeTexture::Picture picture) { texture.SetTexture(std::move(picture)); }
  void FadeOut() { texture.FadeOut(); }
  // The per-frame advance of the portrait's fade; the character manager calls it.
  void UpdateTime() { texture.UpdateTime(); }

 private:
  std::string name;
  std::string currentType;
  std::string currentFace;
  std::string currentCloth;
  OrinFadeTexture texture;
};
