/*
 * Starts the load of one file and words its failure.
 */
#include "framework/scenario/OrinCommandFile.h"

#include "framework/files/OrinFileManager.h"

void OrinCommandFile::Request(std::string name, std::string url, OrinFile::FILE_TYPE type,
                              OrinFile::LOAD_TYPE loadType) {
  // Set even when the path is empty: IsFailed then sees a request without a record and reports the
  // refusal.
  requested = true;
  label = std::move(name);
  path = std::move(url);
  if (!path.empty()) file = OrinFileManager::Load(path, type, loadType);
}

std::string OrinCommandFile::FailureText() const {
  if (path.empty()) return label + " : refused, an absolute path or '..' leaves the root folder";
  return label + " : " + path;
}
