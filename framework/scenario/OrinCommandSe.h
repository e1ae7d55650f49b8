/*
 * Defines the sound effect command on top of the shared one-file command.
 */
#pragma once

#include "framework/scenario/OrinCommandWithFile.h"

// "SE": plays its sound once as an effect.
class OrinCommandSe : public OrinCommandWithFile {
 public:
  explicit OrinCommandSe(const OrinCsvLineData& line)
      : OrinCommandWithFile(ID_SE, line, OrinFile::FILE_TYPE::SOUND, OrinFile::LOAD_TYPE::DEFAULT) {}

  // SeekPage is not overridden, so an effect is not recorded on a page.
  void DoCommand(OrinMainEngine& engine) override;

 protected:
  std::string ToUrl(OrinDataManager& dataManager) const override;
};
