/*
 * Resolves a character's look while parsing, loads portrait and voice, and plays the line. The
 * constructor reads and updates the scenario's record of that character, so commands must be built
 * in line order. Load then requests files from the resolved look, and DoCommand uses whichever of
 * them arrived.
 */
#include "framework/scenario/OrinCommandCharacter.h"

#include "framework/files/OrinCsvLineData.h"
#include "framework/scenario/OrinDataManager.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/scenario/OrinScenarioData.h"
#include "framework/views/OrinBacklogManager.h"
#include "framework/views/OrinCharacterManager.h"
#include "framework/views/OrinMessageWindow.h"
#include "framework/views/OrinSound.h"

OrinCommandCharacter::OrinCommandCharacter(OrinScenarioData& scenario, const OrinCsvLineData& line)
    : OrinCommand(ID_CHARACTER), name(line.ParseString(INDEX_PARAM_0)) {
  OrinCharacterData& last = scenario.GetLastCharacterData(name);
  // An empty cell falls back to the previous look: after smile, normal, school, a line giving only
  // the face angry resolves to angry, normal, school.
  face = line.ParseString(INDEX_PARAM_1, last.CurrentFace());
  type = line.ParseString(INDEX_PARAM_2, last.CurrentType());
  cloth = line.ParseString(INDEX_PARAM_3, last.CurrentCloth());
  text = line.ParseString(INDEX_MAIN_TEXT);
  voice = line.ParseString(INDEX_VOICE);
  // Written back only after all three values are resolved, ready for this character's next line.
  last.UpdateType(type);
  last.UpdateFace(face);
  last.UpdateCloth(cloth);
}

void OrinCommandCharacter::Load(OrinDataManager& dataManager) {
  // Load is called repeatedly, so each file has its own guard against a second request.
  if (!file.IsRequested()) {
    file.Request(name, dataManager.CharaNameToUrl(name, type, cloth, face), OrinFile::FILE_TYPE::TEXTURE,
                 OrinFile::LOAD_TYPE::DEFAULT);
  }
  // The voice streams: it is played once, as soon as it is there.
  if (HasVoice() && !voiceFile.IsRequested()) {
    voiceFile.Request(voice, dataManager.VoiceNameToUrl(voice), OrinFile::FILE_TYPE::SOUND,
                      OrinFile::LOAD_TYPE::STREMAING);
  }
}

bool OrinCommandCharacter::IsLoadEnd() const { return file.IsLoadEnd() && (!HasVoice() || voiceFile.IsLoadEnd()); }

// Reported once neither file is still on its way, so that a voice that loads still plays
// with a portrait that failed.
std::string OrinCommandCharacter::LoadErrorText() const {
  const auto settled = [](const OrinCommandFile& needed) { return needed.IsLoadEnd() || needed.IsFailed(); };
  if (!settled(file) || (HasVoice() && !settled(voiceFile))) return {};
  std::string failures;
  // A line without a voice never requests voiceFile, so IsFailed is false for it and it adds
  // nothing. Two failures are joined by "; " with the identifier only in front of the first.
  for (const OrinCommandFile* needed : {&file, &voiceFile}) {
    if (!needed->IsFailed()) continue;
    failures += (failures.empty() ? Id() + " " : std::string("; ")) + needed->FailureText();
  }
  return failures;
}

void OrinCommandCharacter::DoCommand(OrinMainEngine& engine) {
  OrinCharacterManager& characters = *engine.characterManager;
  characters.SetCharacter(name, type, cloth, face);
  OrinCharacterData& data = characters.FindCharacterData(name);
  // The line may run after a failed load, so File() is read only when IsLoadEnd holds, here and
  // for the voice.
  if (!characters.IsEventMode() && file.IsLoadEnd()) data.UpdateTexture(file.File()->Texture());
  engine.backlogManager->Add(text, name);
  if (HasVoice() && voiceFile.IsLoadEnd()) OrinSound::PlayVoice(voiceFile.File()->Sound());
  engine.messageWindow->SetCharacterText(text, name);
}

bool OrinCommandCharacter::IsWait(OrinMainEngine& engine) { return engine.messageWindow->IsWait(); }
