/*
 * Handles the loading shared by commands with one file, leaving the path rule to the subclass's
 * ToUrl.
 */
#include "framework/scenario/OrinCommandWithFile.h"

#include "framework/files/OrinCsvLineData.h"

OrinCommandWithFile::OrinCommandWithFile(std::string_view commandId, const OrinCsvLineData& line,
                                         OrinFile::FILE_TYPE type, OrinFile::LOAD_TYPE load)
    : OrinCommand(commandId), name(line.ParseString(INDEX_PARAM_0)), fileType(type), loadType(load) {}

void OrinCommandWithFile::Load(OrinDataManager& dataManager) {
  // The look-ahead calls Load repeatedly; the guard keeps the path lookup and the request to the
  // first call.
  if (!file.IsRequested()) file.Request(name, ToUrl(dataManager), fileType, loadType);
}

std::string OrinCommandWithFile::LoadErrorText() const {
  return file.IsFailed() ? Id() + " " + file.FailureText() : std::string();
}
