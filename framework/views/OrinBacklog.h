#pragma once

#include <string>

// One line of the backlog: its text as written (ruby marks included) and its speaker,
// empty for narration.
class OrinBacklog {
 public:
  OrinBacklog(std::string lineText, std::string speaker) : text(std::move(lineText)), characterName(std::move(speaker)) {}

  const std::string& Text() const { return text; }
  const std::string& CharacterName() const { return characterName; }

 private:
  std::string text;
  std::string characterName;
};
