/*
 * Loads the boot settings CSV in a task, checking once per frame until the load ends or fails, and
 * lets Apply turn its rows into fields and texture loads.
 */
#include "shell/OrinSetting.h"

#include "engine/core/Console.h"
#include "framework/files/OrinCsvData.h"
#include "framework/files/OrinCsvLineData.h"
#include "framework/files/OrinFile.h"
#include "framework/files/OrinFileManager.h"

void OrinSetting::Start() { StartTask(CoBoot()); }

engine::Task OrinSetting::CoBoot() {
  OrinFileManager::Init(rootUrl);
  OrinFile* file = OrinFileManager::Load(fileName, OrinFile::FILE_TYPE::CSV, OrinFile::LOAD_TYPE::DEFAULT);
  while (!file->IsLoadEnd() && !file->IsLoadError()) co_await engine::NextFrame();
  if (file->IsLoadError()) {
    // Without this the boot would wait for a file that never comes.
    engine::Console::Error("The boot settings file " + file->Path() + " could not be loaded; no boot setting applies.");
  } else {
    Apply(*file);
  }
  // Set after a failed load too, so code waiting for it is released. It does not wait for the
  // textures Apply requested.
  bootEnd_ = true;
}

void OrinSetting::Apply(const OrinFile& file) {
  if (!file.Csv()) return;
  // Column 0 names the setting. Language rows accumulate in file order, for the other two keys the
  // last row wins, and unknown keys are skipped.
  for (const OrinCsvLineData& line : file.Csv()->CsvLines()) {
    std::string key = line.ParseString(0);
    if (key == TAG_Language) {
      languages.push_back(OrinFileManager::Load(line, OrinFile::FILE_TYPE::TEXTURE, OrinFile::LOAD_TYPE::DEFAULT));
    } else if (key == TAG_MyAdTexture) {
      myAdTexture = OrinFileManager::Load(line, OrinFile::FILE_TYPE::TEXTURE, OrinFile::LOAD_TYPE::DEFAULT);
    } else if (key == TAG_MyAdURL) {
      myAdURL = line.ParseString(1);
    }
  }
}
