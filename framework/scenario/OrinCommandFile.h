#pragma once

#include <string>

#include "framework/files/OrinFile.h"

// One file a command needs: requested once through the file manager (the record of a path
// never changes, and a file that failed is not asked for again by the same command), or
// refused when the data manager's path rule gave no path for its name.
class OrinCommandFile {
 public:
  bool IsRequested() const { return requested; }
  // `url` empty: the name was refused by the path rule.
  void Request(std::string name, std::string url, OrinFile::FILE_TYPE type, OrinFile::LOAD_TYPE loadType);

  bool IsLoadEnd() const { return file && file->IsLoadEnd(); }
  bool IsFailed() const { return requested && (!file || file->IsLoadError()); }
  // "name : path", or the name and the refusal.
  std::string FailureText() const;
  const OrinFile* File() const { return file; }

 private:
  bool requested = false;
  std::string label;
  std::string path;
  OrinFile* file = nullptr;
};
