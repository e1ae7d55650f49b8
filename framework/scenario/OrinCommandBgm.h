/*
 * Defines the music command on top of the shared one-file command, which keeps the name and load
 * state; only the kind, path rule, playback and page record are added here.
 */
#pragma once

#include "framework/scenario/OrinCommandWithFile.h"

// "BGM": plays its sound as looping music (streamed load).
class OrinCommandBgm : public OrinCommandWithFile {
 public:
  explicit OrinCommandBgm(const OrinCsvLineData& line)
      : OrinCommandWithFile(ID_BGM, line, OrinFile::FILE_TYPE::SOUND, OrinFile::LOAD_TYPE::STREMAING) {}

  void DoCommand(OrinMainEngine& engine) override;
  void SeekPage(OrinPageInfo& pageInfo) override;

 protected:
  std::string ToUrl(OrinDataManager& dataManager) const override;
};
