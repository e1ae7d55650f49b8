#pragma once

#include <string>

#include "framework/scenario/OrinCommand.h"
#include "framework/scenario/OrinCommandFile.h"

// A character's line (no command word, a name in column 1, a text in column 6): selects the
// character and its look, shows its portrait unless in event mode, logs the line with the
// speaker, plays the voice and shows the text with the name; holds playback until the player
// sends it on. Ends a page.
//
// Empty look columns keep the character's previous look within the same file (resolved
// while parsing, so the portrait can load ahead). When the portrait or the voice fails, the
// line still shows its text without them.
class OrinCommandCharacter : public OrinCommand {
 public:
  OrinCommandCharacter(OrinScenarioData& scenario, const OrinCsvLineData& line);

  const std::string& Name() const { return name; }
  const std::string& Type() const { return type; }
  const std::string& Cloth() const { return cloth; }
  const std::string& Face() const { return face; }
  const std::string& Text() const { return text; }
  const std::string& Voice() const { return voice; }

  void Load(OrinDataManager& dataManager) override;
  bool IsLoadEnd() const override;
  std::string LoadErrorText() const override;
  bool RunsWithoutFiles() const override { return true; }
  void DoCommand(OrinMainEngine& engine) override;
  bool IsWait(OrinMainEngine& engine) override;
  bool IsPageType() const override { return true; }

 private:
  bool HasVoice() const { return !voice.empty(); }

  std::string name;
  std::string type;
  std::string cloth;
  std::string face;
  std::string text;
  std::string voice;
  OrinCommandFile file;
  OrinCommandFile voiceFile;
};
