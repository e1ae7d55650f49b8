/*
 * Requests all files of a table at once, then waits for them and parses them one at a time.
 */
#include "framework/scenario/OrinFileSetting.h"

#include "framework/files/OrinFileManager.h"
#include "framework/scenario/OrinScenarioError.h"

engine::Task OrinFileSetting::LoadAsync(std::vector<std::string> urlList) {
  std::vector<OrinFile*> files;
  files.reserve(urlList.size());
  for (const std::string& url : urlList) {
    files.push_back(OrinFileManager::Load(url, OrinFile::FILE_TYPE::CSV, OrinFile::LOAD_TYPE::DEFAULT));
  }
  // Waiting in list order keeps the parse order fixed, whichever file finishes loading first.
  for (OrinFile* file : files) {
    while (!file->IsLoadEnd() && !file->IsLoadError()) co_await engine::NextFrame();
    if (file->IsLoadError()) {
      OrinScenarioError::Report("LoadError setting table : " + file->Path());
    } else if (file->Csv()) {
      ParseFromCsv(*file->Csv());
    }
  }
  isLoadEnd = true;
}
