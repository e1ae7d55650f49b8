#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "framework/files/OrinFile.h"

class OrinCsvLineData;

// The one file manager of a run: registers each file once under its full path (root
// directory + path), starts its load as a task and keeps it for the whole run. Callers
// poll the returned file's IsLoadEnd / IsLoadError over frames. The manager is created
// on first use as a scene object named "FileManager".
class OrinFileManager : public engine::Component {
 public:
  using FILE_TYPE = OrinFile::FILE_TYPE;
  using LOAD_TYPE = OrinFile::LOAD_TYPE;
  using STRAGE_TYPE = OrinFile::STRAGE_TYPE;
  using MEMORY_TYPE = OrinFile::MEMORY_TYPE;

  static constexpr int kDefaultMaxMemSize = 32 * 1024 * 1024;
  static constexpr float kDefaultDownloadTimeOut = 500.0f;

  // The manager of the current scene, created first if there is none.
  static OrinFileManager* GetInstance();
  static void Init(std::string rootDir);
  static OrinFile* Add(std::string_view path, FILE_TYPE type);
  static OrinFile* Load(std::string_view path, FILE_TYPE type, LOAD_TYPE loadType);
  // Path from cell 1 of the line, version from cell 2 (0 when the line has no such cell).
  static OrinFile* Load(const OrinCsvLineData& csvLine, FILE_TYPE type, LOAD_TYPE loadType);
  // True when every registered file has loaded; a failed file keeps it false. The
  // argument has no effect.
  static bool IsLoadEndAll(bool isBackGround);
  static std::string ToFullPath(std::string_view path);
  static int MaxMemSize();
  static void SetMaxMemSize(int size);
  static int GetTotalUsedMemorySize() { return 0; }
  static int GetTotalCachedMemorySize() { return 0; }
  static const std::string& RootDir() { return rootDir; }
  // The full path of the loaded file whose picture or sound is `content`; empty for none.
  static std::string PathOf(const void* content);

  // Seconds a download may go without any progress before it is abandoned.
  float downloadTimeOut = kDefaultDownloadTimeOut;

  std::size_t fileCount() const { return fileTbl.size(); }

  // The release step of every frame: files that `inUse` says are no longer in use join the
  // release list once loaded, and while the textures of all files reach the limit the oldest
  // listed file gives its texture up. Update asks OrinFile::IsUsing, which keeps every file.
  void ReleaseUnusedTextures(const std::function<bool(const OrinFile&)>& inUse);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  OrinFile& Register(std::string_view path, FILE_TYPE type, int version);
  OrinFile& StartLoad(OrinFile& file, LOAD_TYPE loadType);

  static inline std::string rootDir;
  std::map<std::string, std::unique_ptr<OrinFile>, std::less<>> fileTbl;
  std::vector<OrinFile*> cachedFileList;
  int maxMemSize = kDefaultMaxMemSize;
};
