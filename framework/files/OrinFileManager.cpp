/*
 * Keeps a table of files by full path and drives their loading. The static calls fetch the
 * instance, Register finds or creates the entry, and StartLoad starts the file's load task. Each
 * frame Update walks the same table for the release step, which uses cachedFileList as a first-in,
 * first-out queue. Entries are not erased here, so the file pointers handed out and queued stay
 * valid while the manager exists.
 */
#include "framework/files/OrinFileManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"
#include "framework/files/OrinCsvLineData.h"

namespace {
using Instance = engine::SingleInstance<OrinFileManager>;
}  // namespace

OrinFileManager* OrinFileManager::GetInstance() {
  if (OrinFileManager* existing = Instance::Get()) return existing;
  engine::Scene* scene = engine::Scene::current();
  if (!scene) throw std::logic_error("OrinFileManager needs a scene");
  OrinFileManager* created = scene->CreateGameObject("FileManager").AddComponent<OrinFileManager>();
  Instance::RegisterIfNone(created);
  return created;
}

void OrinFileManager::Awake() { Instance::Claim(this); }

void OrinFileManager::OnDestroy() { Instance::Release(this); }

// Call this before registering files: the root becomes part of the key, so after a change the same
// relative path names a different entry.
void OrinFileManager::Init(std::string root) { rootDir = std::move(root); }

std::string OrinFileManager::ToFullPath(std::string_view path) { return rootDir + std::string(path); }

int OrinFileManager::MaxMemSize() { return GetInstance()->maxMemSize; }

void OrinFileManager::SetMaxMemSize(int size) { GetInstance()->maxMemSize = size; }

OrinFile* OrinFileManager::Add(std::string_view path, FILE_TYPE type) {
  return &GetInstance()->Register(path, type, -1);
}

OrinFile* OrinFileManager::Load(std::string_view path, FILE_TYPE type, LOAD_TYPE loadType) {
  OrinFileManager* manager = GetInstance();
  return &manager->StartLoad(manager->Register(path, type, -1), loadType);
}

OrinFile* OrinFileManager::Load(const OrinCsvLineData& csvLine, FILE_TYPE type, LOAD_TYPE loadType) {
  OrinFileManager* manager = GetInstance();
  // An existing but empty or malformed version cell throws here, before the file is registered.
  OrinFile& file = manager->Register(csvLine.ParseString(1), type, csvLine.ParseInt(2));
  return &manager->StartLoad(file, loadType);
}

bool OrinFileManager::IsLoadEndAll(bool /*isBackGround*/) {
  const auto& files = GetInstance()->fileTbl;
  return std::all_of(files.begin(), files.end(), [](const auto& entry) { return entry.second->IsLoadEnd(); });
}

OrinFile& OrinFileManager::Register(std::string_view path, FILE_TYPE type, int version) {
  std::string fullPath = ToFullPath(path);
  // The first registration wins: a later call with another type or version gets the existing file
  // unchanged.
  if (auto found = fileTbl.find(fullPath); found != fileTbl.end()) return *found->second;
  auto file = std::make_unique<OrinFile>(type, fullPath, version);
  OrinFile& registered = *file;
  fileTbl.emplace(std::move(fullPath), std::move(file));
  return registered;
}

OrinFile& OrinFileManager::StartLoad(OrinFile& file, LOAD_TYPE loadType) {
  // A file already loading or loaded gets no second task, and the new loadType is ignored.
  if (file.IsLoading() || file.IsLoadEnd()) return file;
  StartTask(file.CoLoadAsync(*this, loadType));
  std::erase(cachedFileList, &file);
  return file;
}

void OrinFileManager::Update() {
  ReleaseUnusedTextures([](const OrinFile& file) { return file.IsUsing(); });
}

void OrinFileManager::ReleaseUnusedTextures(const std::function<bool(const OrinFile&)>& inUse) {
  long long totalSize = 0;
  for (const auto& [fullPath, file] : fileTbl) {
    // The search keeps a file from being queued twice, which would subtract its size twice below.
    if (!inUse(*file) && file->IsLoadEnd() &&
        std::find(cachedFileList.begin(), cachedFileList.end(), file.get()) == cachedFileList.end()) {
      cachedFileList.push_back(file.get());
    }
    totalSize += file->MemSize();
  }
  // Reaching the limit exactly also triggers a release. With a limit of 32 and files of 20, 10 and
  // 5, the total is 35; releasing a queued 20 leaves 15 and ends the loop.
  while (totalSize >= maxMemSize && !cachedFileList.empty()) {
    OrinFile* released = cachedFileList.front();
    totalSize -= released->MemSize();
    released->UnloadAsset();
    cachedFileList.erase(cachedFileList.begin());
  }
}

std::string OrinFileManager::PathOf(const void* content) {
  OrinFileManager* manager = GetInstance();
  // Null must be turned away, since a file without a picture or sound holds null pointers and
  // would match.
  if (!manager || !content) return {};
  for (const auto& [path, file] : manager->fileTbl) {
    if (file->Texture().get() == content || file->Sound().get() == content) return path;
  }
  return {};
}
