#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "framework/scenario/OrinBgTextureSetting.h"
#include "framework/scenario/OrinCharacterTextureSetting.h"
#include "framework/scenario/OrinScenarioData.h"
#include "framework/scenario/OrinScenarioFileSetting.h"
#include "framework/scenario/OrinSettingData.h"
#include "framework/scenario/OrinSoundFileSetting.h"

// The scenario engine's data: the setting file, the five setting tables and the parsed
// scenarios by label (kept, with their playback positions, for the scene's life).
//
// Path rule, for a label of a kind: the kind's table gives its file name (the label itself
// when the table has none); a name without extension gets the kind's default one; a name
// without a folder part goes into the kind's folder under the root folder, a name with one
// is used as it is. Voices take their name as it is, always in the voice folder. A name that
// is an absolute path, names a scheme or climbs with ".." is refused: the path operations
// then give the empty text, so downloaded data reach nothing outside their root folder.
class OrinDataManager : public engine::Component {
 public:
  static constexpr std::string_view scenarioDir = "Scenario/";
  static constexpr std::string_view textureCharacteDir = "Texture/Character/";
  static constexpr std::string_view textureBgDir = "Texture/BG/";
  static constexpr std::string_view textureBgEventDir = "Texture/Event/";
  static constexpr std::string_view soundBgmDir = "Sound/BGM/";
  static constexpr std::string_view soundVoiceDir = "Sound/VOICE/";
  static constexpr std::string_view soundSeDir = "Sound/SE/";

  // Run on the engine: the setting file, then its five tables side by side. Ends early,
  // with SettingData().IsLoadError(), when the setting file cannot be loaded.
  engine::Task LoadInitAsync(std::string url);
  bool IsLoadEndFileSettings() const;
  // Run on the engine: loads and parses the scenario of `label` unless it is already here;
  // nothing is added when its file cannot be loaded or its name is refused.
  engine::Task LoadScenarioDataAsync(std::string label);
  // The parsed scenario of `label`, or null.
  OrinScenarioData* FindScenarioData(const std::string& label) const;

  std::string ScenarioLabelToUrl(const std::string& label) const;
  std::string BgLabelToUrl(const std::string& label) const;
  std::string BgEventLabelToUrl(const std::string& label) const;
  std::string BgmLabelToUrl(const std::string& label) const;
  std::string SeNameToUrl(const std::string& label) const;
  std::string CharaNameToUrl(const std::string& name, const std::string& type, const std::string& cloth,
                             const std::string& face) const;
  std::string VoiceNameToUrl(const std::string& voiceName) const;

  // A relative name that stays below where it is put: no scheme or drive (no ':'), no
  // leading separator, no ".." component ('/' and '\' both separate).
  static bool IsSafeName(std::string_view name);

  const OrinSettingData& SettingData() const { return *settingData; }
  const std::string& RootDir() const { return rootDir; }
  const OrinScenarioFileSetting& ScenarioFileSetting() const { return scenarioFileSetting; }
  const OrinBgTextureSetting& BgTextureSetting() const { return bgTextureSetting; }
  const OrinBgTextureSetting& BgEventTextureSetting() const { return bgEventTextureSetting; }
  const OrinSoundFileSetting& SoundFileSetting() const { return soundFileSetting; }
  const OrinCharacterTextureSetting& CharacterTextureSetting() const { return characterTextureSetting; }

 private:
  std::string ToUrl(const std::string& name, std::string_view defaultExtension, std::string_view folder) const;

  std::unique_ptr<OrinSettingData> settingData = std::make_unique<OrinSettingData>();
  std::map<std::string, std::unique_ptr<OrinScenarioData>, std::less<>> scenarioDataTbl;
  OrinCharacterTextureSetting characterTextureSetting;
  OrinScenarioFileSetting scenarioFileSetting;
  OrinBgTextureSetting bgTextureSetting;
  OrinBgTextureSetting bgEventTextureSetting;
  OrinSoundFileSetting soundFileSetting;
  std::string rootDir;
};
