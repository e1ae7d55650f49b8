#include "engine/core/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace {

#ifdef NDEBUG
bool debugBuild = false;
#else
bool debugBuild = true;
#endif
int frameRate = -1;
bool quitRequested = false;
bool quitOffered = true;
bool pausedByDebugger = false;
// Empty means not looked up yet, which an empty path could not express.
std::optional<std::filesystem::path> dataPath;
std::optional<std::filesystem::path> assetFolder;
std::optional<std::filesystem::path> configFolder;

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  // On Linux this link names the running binary; if it cannot be read, the working directory
  // stands in.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : exe.parent_path();
}

// The environment variable when set, else the named folder beside the program or one
// level up (tests and benchmarks live in subfolders of the build tree).
std::filesystem::path LocateFolder(const char* variable, const char* name) {
  // An empty variable counts as unset; any other value is taken without checking that the folder
  // exists.
  if (const char* fromEnvironment = std::getenv(variable); fromEnvironment && *fromEnvironment) {
    return fromEnvironment;
  }
  std::filesystem::path folder = ExecutableFolder();
  // Tries the program's folder and the two above it: for /build/tests/run and "assets" that is
  // /build/tests/assets, /build/assets, then /assets.
  for (int level = 0; level < 3; ++level) {
    std::error_code error;
    // With the error code, a folder that is missing or cannot be examined gives false instead of
    // an exception.
    if (std::filesystem::is_directory(folder / name, error)) return folder / name;
    folder = folder.parent_path();
  }
  return ExecutableFolder() / name;
}

// The XDG data folder (an absolute XDG_DATA_HOME, else ~/.local/share), with the home
// folder from the account database when HOME is unset: never a shared folder such as /tmp,
// where anyone could read the settings or put a file in their place.
std::filesystem::path DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "dice-table";
  std::filesystem::path home;
  if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment && *fromEnvironment) {
    home = fromEnvironment;
  } else if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir && *account->pw_dir) {
    home = account->pw_dir;
  } else {
    home = std::filesystem::current_path();
  }
  return home / ".local" / "share" / "dice-table";
}

}  // namespace

bool Application::IsDebugBuild() { return debugBuild; }
void Application::SetDebugBuild(bool debug) { debugBuild = debug; }

int Application::targetFrameRate() { return frameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { frameRate = framesPerSecond; }

void Application::Break() { pausedByDebugger = true; }
bool Application::IsPaused() { return pausedByDebugger; }
void Application::SetPaused(bool paused) { pausedByDebugger = paused; }

void Application::Quit() { quitRequested = true; }
bool Application::IsQuitRequested() { return quitRequested; }
void Application::ClearQuitRequest() { quitRequested = false; }
bool Application::offersQuit() { return quitOffered; }
void Application::SetOffersQuit(bool offers) { quitOffered = offers; }

const std::filesystem::path& Application::persistentDataPath() {
  // The returned reference points into the optional, so a later SetPersistentDataPath changes what
  // its holder sees.
  if (!dataPath) dataPath = DefaultDataPath();
  return *dataPath;
}
void Application::SetPersistentDataPath(std::filesystem::path path) { dataPath = std::move(path); }

const std::filesystem::path& Application::assetPath() {
  if (!assetFolder) assetFolder = LocateFolder("DICE_ASSET_DIR", "assets");
  return *assetFolder;
}
void Application::SetAssetPath(std::filesystem::path path) { assetFolder = std::move(path); }

const std::filesystem::path& Application::configPath() {
  if (!configFolder) configFolder = LocateFolder("DICE_CONFIG_DIR", "config");
  return *configFolder;
}
void Application::SetConfigPath(std::filesystem::path path) { configFolder = std::move(path); }

std::string Application::version() { return "1.0.0"; }

}  // namespace engine
