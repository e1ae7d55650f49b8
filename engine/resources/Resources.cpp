/*
 * Finds asset files by extensionless path, turns them into typed objects through one loader per
 * type, and caches the results. A load runs from LoadErased through the cache to the loader, which
 * usually calls ReadBytes and so Locate, where the path is confined to the asset folder. Templates
 * are separate: they are registered in memory and never read from disk here. All state sits in one
 * Store that is used without a lock, so calls from several threads must not overlap.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/resources/Image.h"
#include "engine/resources/SoundDecoder.h"
#include "engine/resources/TextAsset.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 10> kTextExtensions = {".txt", ".csv", ".json", ".bytes", ".xml",
                                                              ".html", ".htm", ".yaml", ".fnt", ".md"};
constexpr std::array<std::string_view, 5> kImageExtensions = {".png", ".jpg", ".jpeg", ".bmp", ".tga"};
constexpr std::array<std::string_view, 2> kSoundExtensions = {".wav", ".ogg"};
// The three lists are joined at compile time, and the array size is the sum of theirs, so a new
// extension needs no change here.
constexpr auto kKnownExtensions = [] {
  std::array<std::string_view, kTextExtensions.size() + kImageExtensions.size() + kSoundExtensions.size()> all{};
  std::size_t next = 0;
  for (auto extension : kTextExtensions) all[next++] = extension;
  for (auto extension : kImageExtensions) all[next++] = extension;
  for (auto extension : kSoundExtensions) all[next++] = extension;
  return all;
}();

// This cuts off folders but no extension, as resource paths come without one: "audio/hit" gives
// "hit".
std::string FileStem(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<TextAsset> LoadTextAsset(std::string_view path) {
  auto bytes = Resources::ReadBytes(path, Resources::TextExtensions());
  return bytes ? std::make_shared<TextAsset>(FileStem(path), std::move(*bytes)) : nullptr;
}

std::shared_ptr<Image> LoadImage(std::string_view path) {
  auto bytes = Resources::ReadBytes(path, Resources::ImageExtensions());
  // The decoder's reason is not requested, so a missing file and a bad picture look the same to
  // the caller.
  return bytes ? Image::Decode(*bytes) : nullptr;
}

std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path) {
  auto bytes = Resources::ReadBytes(path, Resources::SoundExtensions());
  return bytes ? SoundDecoder::Decode(FileStem(path), *bytes) : nullptr;
}

struct Store {
  // Results are held as shared_ptr<void>, which still destroys the object as its real type. The
  // type_index key is what tells which type a pointer can be cast back to.
  std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>> loaders;
  // The type is part of the key, so one path can hold an Image and a TextAsset side by side.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, std::less<>> cache;
  // This is the asset folder the cache was filled from; LoadErased compares it with the current
  // one.
  std::filesystem::path cacheRoot;
  // The transparent comparator lets a string_view be looked up without building a string. Map
  // nodes don't move, so pointers from LoadTemplate survive the adding of other templates.
  std::map<std::string, Template, std::less<>> templates;

  // The built-in loaders are added here, so they exist before the first lookup and can still be
  // replaced through RegisterErased.
  Store() {
    loaders.emplace(typeid(TextAsset), [](std::string_view path) { return std::shared_ptr<void>(LoadTextAsset(path)); });
    loaders.emplace(typeid(Image), [](std::string_view path) { return std::shared_ptr<void>(LoadImage(path)); });
    loaders.emplace(typeid(AudioClip), [](std::string_view path) { return std::shared_ptr<void>(LoadAudioClip(path)); });
  }
};

Store& TheStore() {
  // Construction on first use lets static initialisers in other source files register loaders or
  // templates at any time.
  static Store store;
  return store;
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  // Paths are compared by component, not by character, so /assets2/a.png does not count as inside
  // /assets. Both arguments must already be canonical, as links and dots are not resolved here.
  auto [folderEnd, fileIt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return folderEnd == folder.end();
}

}  // namespace

std::span<const std::string_view> Resources::TextExtensions() { return kTextExtensions; }
std::span<const std::string_view> Resources::ImageExtensions() { return kImageExtensions; }
std::span<const std::string_view> Resources::SoundExtensions() { return kSoundExtensions; }
std::span<const std::string_view> Resources::KnownExtensions() { return kKnownExtensions; }

bool Resources::IsSafePath(std::string_view path) {
  // An embedded null would end the name early once it reaches the operating system, so the file
  // opened would differ from the path checked.
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Whole segments are compared: "a/../b" is refused at its second segment, while "a..b" passes.
  // The <= lets an empty segment after a trailing slash be visited, and the loop ends when start
  // moves past the size.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::span<const std::string_view> extensions) {
  if (!IsSafePath(path)) return std::nullopt;
  std::error_code error;
  // canonical resolves links and fails if the folder does not exist, in which case nothing can be
  // found.
  const std::filesystem::path root = std::filesystem::canonical(Application::assetPath(), error);
  if (error) return std::nullopt;
  for (std::string_view extension : extensions) {
    std::filesystem::path candidate = root / (std::string(path) + std::string(extension));
    if (!std::filesystem::is_regular_file(candidate, error)) continue;
    // The text check on the path cannot see links, so the candidate is resolved and compared with
    // the root once more. A link that leads outside is skipped and the next extension is tried.
    std::filesystem::path resolved = std::filesystem::canonical(candidate, error);
    if (!error && IsInside(resolved, root)) return resolved;
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view path,
                                                              std::span<const std::string_view> extensions) {
  std::optional<std::filesystem::path> file = Locate(path, extensions);
  if (!file) return std::nullopt;
  try {
    std::ifstream stream(*file, std::ios::binary);
    if (!stream) return std::nullopt;
    // An empty file gives an empty vector, which callers can tell from nullopt for a file that was
    // not found or not readable.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) return std::nullopt;
    return bytes;
  } catch (const std::exception&) {  // a read error of the file system
    return std::nullopt;
  }
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
  Store& store = TheStore();
  // The same path may name another file under a new asset folder, so the whole cache is dropped
  // when the folder changes.
  if (store.cacheRoot != Application::assetPath()) {
    store.cache.clear();
    store.cacheRoot = Application::assetPath();
  }
  auto key = std::make_pair(type, std::string(path));
  // Entries are added after the checks below have passed, so a hit needs no path check.
  if (auto cached = store.cache.find(key); cached != store.cache.end()) return cached->second;
  auto loader = store.loaders.find(type);
  // Refusing the path here also covers custom loaders, which may not go through Locate.
  if (loader == store.loaders.end() || !IsSafePath(path)) return nullptr;
  std::shared_ptr<void> resource = loader->second(path);
  // Failures are not cached, so a file that appears later can still be loaded.
  if (resource) store.cache.emplace(std::move(key), resource);
  return resource;
}

void Resources::RegisterErased(std::type_index type, ErasedLoader loader) {
  Store& store = TheStore();
  store.loaders[type] = std::move(loader);
  // Resources made by the previous loader are forgotten, so the next load uses the new one.
  // Holders of the old objects keep them through their shared_ptr.
  std::erase_if(store.cache, [type](const auto& entry) { return entry.first.first == type; });
}

// This gives up the cache's own references; resources in use elsewhere stay alive, and loading
// such a path again makes a second object. Loaders and templates are kept.
void Resources::UnloadAll() { TheStore().cache.clear(); }

void Resources::RegisterTemplate(std::string path, Template prefab) {
  // Registering a path again assigns over the existing template, so pointers already handed out
  // see the new content.
  TheStore().templates.insert_or_assign(std::move(path), std::move(prefab));
}

const Template* Resources::LoadTemplate(std::string_view path) {
  const auto& templates = TheStore().templates;
  auto found = templates.find(path);
  // The store keeps ownership, and the pointer is valid until the template is unregistered.
  return found == templates.end() ? nullptr : &found->second;
}

void Resources::UnregisterTemplate(std::string_view path) {
  auto& templates = TheStore().templates;
  // An unknown path is ignored. Erasing through the iterator avoids building a string key.
  if (auto found = templates.find(path); found != templates.end()) templates.erase(found);
}

}  // namespace engine
