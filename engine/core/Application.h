#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Process-wide application settings and requests, the same for every scene.
class Application {
 public:
  // Whether this is a debug build: defaults from the build type, set by tests and --debug.
  static bool IsDebugBuild();
  static void SetDebugBuild(bool debug);

  // Frames per second the host aims for; -1 lets it run as fast as it can.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // The debug pause: hosts stop advancing frames until it is lifted.
  static void Break();
  static bool IsPaused();
  static void SetPaused(bool paused);

  static void Quit();
  static bool IsQuitRequested();
  static void ClearQuitRequest();
  // Whether the platform lets the app end itself; a page has no quit (closing its tab ends
  // it), so nothing there should offer one. The host says so when it opens.
  static bool offersQuit();
  static void SetOffersQuit(bool offers);

  // Folder for preferences, caches and other data that survives restarts.
  static const std::filesystem::path& persistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);

  // Folder of the baked assets: DICE_ASSET_DIR, else "assets" beside the program or
  // beside its folder.
  static const std::filesystem::path& assetPath();
  static void SetAssetPath(std::filesystem::path path);

  // Folder of deployment settings (config/deploy.json): DICE_CONFIG_DIR, else "config"
  // beside the program or beside its folder.
  static const std::filesystem::path& configPath();
  static void SetConfigPath(std::filesystem::path path);

  static std::string version();
};

}  // namespace engine
