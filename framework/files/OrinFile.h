#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "framework/files/OrinCsvData.h"

namespace engine {
class AudioClip;
class Download;
class Image;
class TextAsset;
}  // namespace engine

class OrinFileManager;

// One framework data file: its identity, its load state and its loaded content. A path
// without a colon is a resource of the application; any other is downloaded.
class OrinFile {
 public:
  enum class FILE_TYPE { TEXT = 0, BYTES = 1, TEXTURE = 2, SOUND = 3, MOVIE = 4, CSV = 5 };
  enum class STRAGE_TYPE { WEB = 0, RESOURCES = 1 };
  enum class LOAD_TYPE { DEFAULT = 0, STREMAING = 1, ONLY_DONWNLOAD_CACHE = 2 };
  enum class MEMORY_TYPE { DEFAULT = 0, STATCIC = 1, PRELOAD = 2 };

  OrinFile(FILE_TYPE fileType, std::string path, int version);

  const std::string& Path() const { return path; }
  int Version() const { return version; }
  FILE_TYPE FileType() const { return fileType; }
  LOAD_TYPE LoadType() const { return loadTye; }
  bool IsResources() const { return isResources; }
  bool IsLoading() const { return isLoading; }
  bool IsLoadEnd() const { return isLoadEnd; }
  bool IsLoadError() const { return isLoadError; }
  const std::string& Text() const { return text; }
  const std::shared_ptr<const engine::TextAsset>& TextResource() const { return textResource; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes; }
  const std::shared_ptr<const engine::Image>& Texture() const { return texture; }
  const std::shared_ptr<const engine::AudioClip>& Sound() const { return sound; }
  // Null until a CSV file has loaded.
  const OrinCsvData* Csv() const { return csv.get(); }
  int MemSize() const { return memSize; }

  // The load task; the manager runs it.
  engine::Task CoLoadAsync(OrinFileManager& parent, LOAD_TYPE loadType);
  bool IsStreamingType() const;
  // Every file counts as in use, so the manager's release step never releases one.
  bool IsUsing() const { return true; }
  void UnloadAsset();
  void LoadCancel() {}
  void UnloadUnused() {}

  // The resource name of a path: the path with every occurrence of its file name's
  // extension deleted; empty when the file name has no extension.
  static std::string ToResourceName(std::string_view path);

 private:
  void LoadResource();
  engine::Task CoLoadWhole(OrinFileManager& parent, engine::Download& download);
  engine::Task CoLoadStream(OrinFileManager& parent, std::shared_ptr<engine::Download> download);
  engine::Task CoWaitForDownload(OrinFileManager& parent, engine::Download& download, bool logEveryFrame);
  void TakeDownloadedContent(const engine::Download& download);
  void MarkFailure();
  void MarkFailure(std::string_view error);

  std::string path;
  int version;
  FILE_TYPE fileType;
  LOAD_TYPE loadTye = LOAD_TYPE::DEFAULT;
  bool isResources;
  bool isLoading = false;
  bool isLoadEnd = false;
  bool isLoadError = false;
  std::string text;
  std::shared_ptr<const engine::TextAsset> textResource;
  std::vector<std::uint8_t> bytes;
  std::shared_ptr<const engine::Image> texture;
  std::shared_ptr<const engine::AudioClip> sound;
  std::shared_ptr<const OrinCsvData> csv;
  int memSize = 0;
  std::shared_ptr<engine::Download> streamSource;
};
