/*
 * Reads a key/value table into a root folder, a start label and lists of table addresses.
 * LoadFromCsvAsync first takes the file's own folder as the root, polls the file once per frame,
 * then hands the rows to ParseFromCsv. isLoadEnd is raised last, so whoever waits for it finds the
 * lists filled or the error flag set.
 */
#include "framework/scenario/OrinSettingData.h"

#include "engine/net/Downloader.h"
#include "framework/files/OrinCsvData.h"
#include "framework/files/OrinFileManager.h"
#include "framework/scenario/OrinDataManager.h"
#include "framework/scenario/OrinScenarioError.h"
#include "shell/Debug.h"

// `url` is taken by value because the coroutine outlives the call that starts it.
engine::Task OrinSettingData::LoadFromCsvAsync(std::string url) {
  rootDir = FolderOf(url);
  OrinFile* file = OrinFileManager::Load(url, OrinFile::FILE_TYPE::CSV, OrinFile::LOAD_TYPE::DEFAULT);
  while (!file->IsLoadEnd() && !file->IsLoadError()) co_await engine::NextFrame();
  isLoadError = file->IsLoadError() || !file->Csv();
  if (!isLoadError) ParseFromCsv(*file->Csv());
  isLoadEnd = true;
}

std::string OrinSettingData::FolderOf(const std::string& url) {
  // "data/main/setting.csv" gives "data/main/"; a bare file name gives an empty folder. The '/' is
  // kept because AddUrltList joins root and path without adding one.
  const std::size_t slash = url.rfind('/');
  return slash == std::string::npos ? std::string() : url.substr(0, slash + 1);
}

bool OrinSettingData::IsAllowedRoot(const std::string& root) {
  if (!engine::Downloader::IsAllowedScheme(root)) return OrinDataManager::IsSafeName(root);
  const std::size_t pathStart = root.find('/', root.find("://") + 3);
  return pathStart == std::string::npos || OrinDataManager::IsSafeName(root.substr(pathStart + 1));
}

void OrinSettingData::ParseFromCsv(const OrinCsvData& csv) {
  // The root needs its own pass: AddUrltList joins it in at once, so tables listed above "RootDir"
  // would otherwise get the older root.
  for (const OrinCsvLineData& line : csv.CsvLines()) ParseRootDirFromCsvLine(line);
  for (const OrinCsvLineData& line : csv.CsvLines()) ParseFromCsvLine(line);
}

void OrinSettingData::ParseRootDirFromCsvLine(const OrinCsvLineData& line) {
  if (line.ParseString(0) != "RootDir") return;
  const std::string& root = line.ParseString(1);
  if (!IsAllowedRoot(root)) {
    OrinScenarioError::Report("LoadError RootDir " + root + " : refused, it leaves the setting file's reach");
    return;
  }
  rootDir = root;
}

void OrinSettingData::ParseFromCsvLine(const OrinCsvLineData& line) {
  const std::string& key = line.ParseString(0);
  const std::string& value = line.ParseString(1);
  // Already handled by the first pass; without this it would be logged as unknown.
  if (key == "RootDir") return;
  if (key == "StartScenario") {
    startScenario = value;
  } else if (key == "ScenarioFile") {
    AddUrltList(senarioFileSettingUrlList, value);
  } else if (key == "CharacterTexture") {
    AddUrltList(characterTextureSettingUrlList, value);
  } else if (key == "BgTexture") {
    AddUrltList(bgTextureSettingUrlList, value);
  } else if (key == "BgEventTexture") {
    AddUrltList(bgEventTextureSettingUrlList, value);
  } else if (key == "SoundFile") {
    AddUrltList(soundFileSettingUrlList, value);
  } else {
    Debug::Log("Unkonwn Line " + line.ToDebugString());
  }
}

void OrinSettingData::AddUrltList(std::vector<std::string>& urlList, const std::string& path) {
  if (!OrinDataManager::IsSafeName(path)) {
    OrinScenarioError::Report("LoadError setting table " + path + " : refused, it leaves the root folder");
    return;
  }
  urlList.push_back(rootDir + path);
}
