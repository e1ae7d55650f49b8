#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Template.h"

namespace engine {

// Resources by path without extension, read from the asset folder
// (Application::assetPath()), and templates registered by code under a path
// ("Prefabs/d6"). Paths use '/' and never leave the asset folder: an absolute path, a ".."
// component or a file that resolves (through links) outside the folder is not found.
//
// Typed resources load through a loader registered per type and are cached by path until
// UnloadAll (or until the asset folder changes). Built in: TextAsset (text and binary
// files), Image (pictures) and AudioClip (engine/audio; from WAV and Ogg Vorbis sounds).
class Resources {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(std::string_view path)>;

  // Extensions tried, in order, for each built-in kind; KnownExtensions() is all of them.
  static std::span<const std::string_view> TextExtensions();
  static std::span<const std::string_view> ImageExtensions();
  static std::span<const std::string_view> SoundExtensions();
  static std::span<const std::string_view> KnownExtensions();

  // Whether a resource path stays inside the asset folder by its form alone.
  static bool IsSafePath(std::string_view path);
  // The file of `path` + the first extension that exists, inside the asset folder.
  static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                     std::span<const std::string_view> extensions);
  static std::optional<std::filesystem::path> Locate(std::string_view path) {
    return Locate(path, KnownExtensions());
  }
  // The bytes of the located file; nullopt when it is not found or cannot be read.
  static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path,
                                                            std::span<const std::string_view> extensions);

  // The resource of type T at `path`, loaded once and then served from the cache; null
  // when it is not found, cannot be decoded or T has no loader.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
  }
  // Installs (or replaces) the loader of type T. The loader gets the path as asked.
  template <class T>
  static void RegisterLoader(Loader<T> loader) {
    RegisterErased(typeid(T), [loader = std::move(loader)](std::string_view path) -> std::shared_ptr<void> {
      return loader(path);
    });
  }
  // Drops every cached resource; holders of a shared pointer keep theirs.
  static void UnloadAll();

  static void RegisterTemplate(std::string path, Template prefab);
  // The template registered under `path`, or null.
  static const Template* LoadTemplate(std::string_view path);
  static void UnregisterTemplate(std::string_view path);

 private:
  using ErasedLoader = std::function<std::shared_ptr<void>(std::string_view)>;
  static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
  static void RegisterErased(std::type_index type, ErasedLoader loader);
};

}  // namespace engine
