#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"

class OrinCsvData;
class OrinCsvLineData;

// The setting file: key, value lines naming the root folder ("RootDir", read before every
// other key wherever it stands; the last one counts), the start scenario ("StartScenario")
// and the tables ("ScenarioFile", "CharacterTexture", "BgTexture", "BgEventTexture",
// "SoundFile"; each line adds one table, its path under the root folder). Other lines are
// logged and ignored. Without "RootDir" the root is the setting file's own folder.
//
// The root and the table paths never leave what the file may reach: a "RootDir" that is an
// absolute local path, another scheme than http or https, or climbs with "..", and a table
// path that is absolute or climbs, are refused with an error line.
class OrinSettingData {
 public:
  // Run on the data manager: loads and parses the file at `url`.
  engine::Task LoadFromCsvAsync(std::string url);
  void ParseFromCsv(const OrinCsvData& csv);
  void ParseRootDirFromCsvLine(const OrinCsvLineData& line);
  void ParseFromCsvLine(const OrinCsvLineData& line);
  void AddUrltList(std::vector<std::string>& urlList, const std::string& path);

  // True once the load has ended, loaded or not.
  bool IsLoadEnd() const { return isLoadEnd; }
  // True when the file could not be loaded.
  bool IsLoadError() const { return isLoadError; }
  const std::string& RootDir() const { return rootDir; }
  const std::string& StartScenario() const { return startScenario; }
  const std::vector<std::string>& SenarioFileSettingUrlList() const { return senarioFileSettingUrlList; }
  const std::vector<std::string>& CharacterTextureSettingUrlList() const { return characterTextureSettingUrlList; }
  const std::vector<std::string>& BgTextureSettingUrlList() const { return bgTextureSettingUrlList; }
  const std::vector<std::string>& BgEventTextureSettingUrlList() const { return bgEventTextureSettingUrlList; }
  const std::vector<std::string>& SoundFileSettingUrlList() const { return soundFileSettingUrlList; }

  // The folder of a file's address: everything up to and including its last '/'.
  static std::string FolderOf(const std::string& url);
  // Whether `root` may serve as the root folder: an http or https address, or a relative
  // folder that stays inside where it stands.
  static bool IsAllowedRoot(const std::string& root);

 private:
  std::string rootDir;
  std::string startScenario;
  std::vector<std::string> senarioFileSettingUrlList;
  std::vector<std::string> characterTextureSettingUrlList;
  std::vector<std::string> bgTextureSettingUrlList;
  std::vector<std::string> bgEventTextureSettingUrlList;
  std::vector<std::string> soundFileSettingUrlList;
  bool isLoadEnd = false;
  bool isLoadError = false;
};
