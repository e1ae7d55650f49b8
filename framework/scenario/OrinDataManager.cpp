/*
 * Loads the setting tables and scenarios and turns labels into file paths. LoadInitAsync must come
 * first: the setting data it reads gives the root folder and the lists of table files that the
 * label lookups rely on. Each lookup finds a file name in its table and passes it through ToUrl,
 * where an empty result means the name was refused. Loaded scenarios stay in scenarioDataTbl,
 * keyed by label.
 */
#include "framework/scenario/OrinDataManager.h"

#include "framework/files/OrinFileManager.h"

namespace {

bool HasFolder(std::string_view name) { return name.find_last_of("/\\") != std::string_view::npos; }

bool HasExtension(std::string_view name) {
  // The search starts after the last separator, so a dot in a folder does not count: in
  // "v1.2/room" it starts at index 5 and finds none.
  const std::size_t nameStart = HasFolder(name) ? name.find_last_of("/\\") + 1 : 0;
  return name.find('.', nameStart) != std::string_view::npos;
}

}  // namespace

engine::Task OrinDataManager::LoadInitAsync(std::string url) {
  // A set-up started again must not leave the previous one's loads on the old setting data.
  StopAllTasks();
  settingData = std::make_unique<OrinSettingData>();
  // Awaited alone, since the root folder and every list below come from this data.
  co_await StartTask(settingData->LoadFromCsvAsync(url));
  // On failure rootDir keeps its earlier value and no table load is started.
  if (settingData->IsLoadError()) co_return;
  rootDir = settingData->RootDir();
  // The five loads are started without awaiting each one, so they can overlap; the loop below
  // waits until all report their end.
  StartTask(scenarioFileSetting.LoadAsync(settingData->SenarioFileSettingUrlList()));
  StartTask(characterTextureSetting.LoadAsync(settingData->CharacterTextureSettingUrlList()));
  StartTask(bgTextureSetting.LoadAsync(settingData->BgTextureSettingUrlList()));
  StartTask(bgEventTextureSetting.LoadAsync(settingData->BgEventTextureSettingUrlList()));
  StartTask(soundFileSetting.LoadAsync(settingData->SoundFileSettingUrlList()));
  while (!IsLoadEndFileSettings()) co_await engine::NextFrame();
}

bool OrinDataManager::IsLoadEndFileSettings() const {
  return scenarioFileSetting.IsLoadEnd() && characterTextureSetting.IsLoadEnd() && bgTextureSetting.IsLoadEnd() &&
         bgEventTextureSetting.IsLoadEnd() && soundFileSetting.IsLoadEnd();
}

// The label is taken by value so that the coroutine owns its copy across suspensions. A refused
// name or a failed file ends the task without an entry, which callers see as null from
// FindScenarioData.
engine::Task OrinDataManager::LoadScenarioDataAsync(std::string label) {
  if (OrinScenarioData* loaded = FindScenarioData(label)) {
    while (!loaded->IsInit()) co_await engine::NextFrame();
    co_return;
  }
  const std::string url = ScenarioLabelToUrl(label);
  if (url.empty()) co_return;
  OrinFile* file = OrinFileManager::Load(url, OrinFile::FILE_TYPE::CSV, OrinFile::LOAD_TYPE::DEFAULT);
  while (!file->IsLoadEnd() && !file->IsLoadError()) co_await engine::NextFrame();
  // The table is searched again because another task may have added the same label while this one
  // waited; the entry already there is kept.
  if (file->IsLoadError() || !file->Csv() || FindScenarioData(label)) co_return;
  scenarioDataTbl.emplace(label, std::make_unique<OrinScenarioData>(label, *file->Csv()));
}

OrinScenarioData* OrinDataManager::FindScenarioData(const std::string& label) const {
  auto found = scenarioDataTbl.find(label);
  return found == scenarioDataTbl.end() ? nullptr : found->second.get();
}

// Refuses colons, null characters, a leading separator and any ".." segment. Segments are compared
// whole, so "a/../b" is refused while "a..b" passes.
bool OrinDataManager::IsSafeName(std::string_view name) {
  if (name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  if (name.starts_with('/') || name.starts_with('\\')) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    // Clamped to the size, because npos + 1 would wrap to 0 and the loop would start over.
    const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string OrinDataManager::ToUrl(const std::string& name, std::string_view defaultExtension,
                                   std::string_view folder) const {
  if (!IsSafeName(name)) return {};
  std::string file = HasExtension(name) ? name : name + std::string(defaultExtension);
  // A name with a folder is returned without rootDir or the kind's folder: "x/room" becomes
  // "x/room.png", while "room" gets both in front.
  if (HasFolder(file)) return file;
  return rootDir + std::string(folder) + file;
}

std::string OrinDataManager::ScenarioLabelToUrl(const std::string& label) const {
  return ToUrl(scenarioFileSetting.FindFileName(label), ".csv", scenarioDir);
}

std::string OrinDataManager::BgLabelToUrl(const std::string& label) const {
  return ToUrl(bgTextureSetting.FindFileName(label), ".png", textureBgDir);
}

std::string OrinDataManager::BgEventLabelToUrl(const std::string& label) const {
  return ToUrl(bgEventTextureSetting.FindFileName(label), ".png", textureBgEventDir);
}

std::string OrinDataManager::BgmLabelToUrl(const std::string& label) const {
  return ToUrl(soundFileSetting.FindBgmFileName(label), ".wav", soundBgmDir);
}

std::string OrinDataManager::SeNameToUrl(const std::string& label) const {
  return ToUrl(soundFileSetting.FindSeFileName(label), ".wav", soundSeDir);
}

std::string OrinDataManager::CharaNameToUrl(const std::string& name, const std::string& type, const std::string& cloth,
                                            const std::string& face) const {
  return ToUrl(characterTextureSetting.FindTextureName(name, type, cloth, face), ".png", textureCharacteDir);
}

// Unlike ToUrl, this adds no default extension, and a name with a folder still goes below the
// voice folder.
std::string OrinDataManager::VoiceNameToUrl(const std::string& voiceName) const {
  if (!IsSafeName(voiceName)) return {};
  return rootDir + std::string(soundVoiceDir) + voiceName;
}
