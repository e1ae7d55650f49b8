#pragma once

#include "framework/scenario/OrinCommandWithFile.h"

// "BG": shows its picture as the background and leaves event mode.
class OrinCommandBg : public OrinCommandWithFile {
 public:
  explicit OrinCommandBg(const OrinCsvLineData& line)
      : OrinCommandWithFile(ID_BG, line, OrinFile::FILE_TYPE::TEXTURE, OrinFile::LOAD_TYPE::DEFAULT) {}

  void DoCommand(OrinMainEngine& engine) override;
  void SeekPage(OrinPageInfo& pageInfo) override;

 protected:
  std::string ToUrl(OrinDataManager& dataManager) const override;
};
