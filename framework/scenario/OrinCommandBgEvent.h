#pragma once

#include "framework/scenario/OrinCommandWithFile.h"

// "BG_EVENT": shows its event picture as the background, enters event mode and fades the
// current character's portrait out.
class OrinCommandBgEvent : public OrinCommandWithFile {
 public:
  explicit OrinCommandBgEvent(const OrinCsvLineData& line)
      : OrinCommandWithFile(ID_BG_EVENT, line, OrinFile::FILE_TYPE::TEXTURE, OrinFile::LOAD_TYPE::DEFAULT) {}

  void DoCommand(OrinMainEngine& engine) override;
  void SeekPage(OrinPageInfo& pageInfo) override;

 protected:
  std::string ToUrl(OrinDataManager& dataManager) const override;
};
