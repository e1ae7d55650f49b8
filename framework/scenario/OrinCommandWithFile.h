#pragma once

#include <string>

#include "framework/scenario/OrinCommand.h"
#include "framework/scenario/OrinCommandFile.h"

// A command that shows or plays one named file (backgrounds, music, sound effects): its
// name is column 1, its path comes from the data manager's rule for its kind.
class OrinCommandWithFile : public OrinCommand {
 public:
  OrinCommandWithFile(std::string_view commandId, const OrinCsvLineData& line, OrinFile::FILE_TYPE fileType,
                      OrinFile::LOAD_TYPE loadType);

  const std::string& Name() const { return name; }
  const OrinCommandFile& File() const { return file; }

  void Load(OrinDataManager& dataManager) override;
  bool IsLoadEnd() const override { return file.IsLoadEnd(); }
  std::string LoadErrorText() const override;

 protected:
  // The path of `name` by the kind's rule; empty when the rule refuses it.
  virtual std::string ToUrl(OrinDataManager& dataManager) const = 0;

 private:
  std::string name;
  OrinCommandFile file;
  OrinFile::FILE_TYPE fileType;
  OrinFile::LOAD_TYPE loadType;
};
