/*
 * Answers permission queries from two maps, the run's presets first and then the answers kept on
 * disk, and manages the single prompt that can be open. A request either calls back at once or
 * parks its callbacks in the shared state, where AnswerPrompt picks them up, stores the answer and
 * calls the matching one. The stored answers are loaded on first use, and each change to them
 * rewrites the whole file.
 */
#include "engine/device/Permission.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/SafeFile.h"
#include "engine/prefs/StoreFileSystem.h"

namespace engine {
namespace {

struct PermissionState {
  // The transparent comparator lets these maps be searched with a string_view without building a
  // string.
  std::map<std::string, Permission::Status, std::less<>> presets;
  std::map<std::string, Permission::Status, std::less<>> stored;
  // Path that `stored` was loaded from; empty until the first load, which is what makes Stored()
  // read the file.
  std::optional<std::filesystem::path> storedFrom;
  // Also set while the platform's dialog asks, so prompted() has to check promptIsSystems before
  // giving it out.
  std::optional<std::string> prompted;
  bool promptIsSystems = false;  // the platform's own dialog asks, not the app's prompt
  Permission::Callbacks callbacks;
  std::map<std::string, std::function<void()>, std::less<>> systemDialogs;
};

// A few answers take a few dozen bytes; anything much larger is not this file.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr mode_t kFileMode = 0600;

PermissionState& State() {
  static PermissionState state;
  return state;
}

// These names are the file format: after renaming one, answers saved under the old name are
// skipped on load and count as not asked.
constexpr std::pair<Permission::Status, const char*> kStatusNames[] = {
    {Permission::Status::NotAsked, "notAsked"},
    {Permission::Status::Granted, "granted"},
    {Permission::Status::Denied, "denied"},
    {Permission::Status::DeniedForGood, "deniedForGood"},
};

std::optional<Permission::Status> StatusFromName(std::string_view name) {
  for (const auto& [status, text] : kStatusNames) {
    if (name == text) return status;
  }
  return std::nullopt;
}

std::filesystem::path StoreFile() { return Application::persistentDataPath() / Permission::kFileName; }

// The answers stored in the current data folder, read once per folder. A damaged file is
// reported and treated as "not asked": the user is simply asked again.
std::map<std::string, Permission::Status, std::less<>>& Stored() {
  PermissionState& state = State();
  std::filesystem::path file = StoreFile();
  if (state.storedFrom == file) return state.stored;
  // Recorded before the read, so a missing or damaged file is tried and reported once per folder,
  // not at every query.
  state.storedFrom = file;
  state.stored.clear();
  SafeFile::ReadResult read = SafeFile::Read(file, kMaxFileBytes);
  if (!read.bytes) {
    // A missing file is normal before the first answer, so it gives no warning.
    if (!read.missing) Console::Warning("permissions: " + read.error + "; every permission will be asked again");
    return state.stored;
  }
  // With exceptions turned off, bad input comes back as a discarded value instead of throwing.
  nlohmann::json json = nlohmann::json::parse(*read.bytes, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Console::Warning("permissions: " + file.string() + " is not a JSON object; every permission will be asked again");
    return state.stored;
  }
  for (const auto& [permission, value] : json.items()) {
    // An entry that is not a string or has an unknown name is skipped alone; the next Rewrite then
    // drops it from the file, since only the map is written.
    auto status = value.is_string() ? StatusFromName(value.get<std::string>()) : std::nullopt;
    if (status) state.stored[permission] = *status;
  }
  return state.stored;
}

// Writes every stored answer to the data folder.
void Rewrite() {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [name, value] : Stored()) json[name] = Permission::StatusName(value);
  std::string error;
  if (!SafeFile::Write(StoreFile(), json.dump(2) + "\n", kFileMode, error)) {
    Console::Warning("permissions: " + error + "; the answer holds for this run only");
    return;
  }
  StoreFileSystem::Persist(Application::persistentDataPath());
}

void Store(const std::string& permission, Permission::Status status) {
  // Going through Stored() loads the earlier answers first; otherwise Rewrite would replace the
  // file with this one alone.
  Stored()[permission] = status;
  Rewrite();
}

}  // namespace

const char* Permission::StatusName(Status status) {
  for (const auto& [value, text] : kStatusNames) {
    if (value == status) return text;
  }
  return "notAsked";
}

Permission::Status Permission::GetStatus(std::string_view permission) {
  PermissionState& state = State();
  // A preset wins even over a stored answer, and then the file is not read at all.
  if (auto preset = state.presets.find(permission); preset != state.presets.end()) return preset->second;
  auto& stored = Stored();
  auto found = stored.find(permission);
  return found == stored.end() ? Status::NotAsked : found->second;
}

bool Permission::HasUserAuthorizedPermission(std::string_view permission) {
  return GetStatus(permission) == Status::Granted;
}

void Permission::RequestUserPermission(std::string_view permission, Callbacks callbacks) {
  std::string name(permission);
  Status status = GetStatus(permission);
  if (status == Status::Granted) {
    if (callbacks.granted) callbacks.granted(name);
    return;
  }
  if (status == Status::DeniedForGood) {
    if (callbacks.deniedAndDontAskAgain) callbacks.deniedAndDontAskAgain(name);
    return;
  }
  // Only NotAsked and Denied get this far, so a plain denial prompts again.
  PermissionState& state = State();
  state.prompted = name;
  state.callbacks = std::move(callbacks);
  auto dialog = state.systemDialogs.find(name);
  state.promptIsSystems = dialog != state.systemDialogs.end();
  // Called last, with the prompt fully recorded, because the dialog may answer through
  // AnswerPrompt before it returns.
  if (state.promptIsSystems) dialog->second();
}

std::optional<std::string> Permission::prompted() {
  const PermissionState& state = State();
  return state.promptIsSystems ? std::nullopt : state.prompted;
}

void Permission::AnswerPrompt(Answer answer) {
  PermissionState& state = State();
  // A late or repeated answer finds no open prompt and does nothing.
  if (!state.prompted) return;
  std::string permission = *state.prompted;
  // The callbacks are moved out and the prompt is cleared before any of them runs, so a callback
  // can request another permission without its new prompt being wiped here.
  Callbacks callbacks = std::move(state.callbacks);
  state.prompted.reset();
  state.promptIsSystems = false;
  state.callbacks = {};
  // The user's own answer outranks the run's preset from here on.
  if (auto preset = state.presets.find(permission); preset != state.presets.end()) state.presets.erase(preset);
  // Each case stores before calling back, so GetStatus inside the callback gives the new answer.
  // DenyAlways, for example, stores DeniedForGood, and the next request calls
  // deniedAndDontAskAgain at once with no prompt.
  switch (answer) {
    case Answer::Allow:
      Store(permission, Status::Granted);
      if (callbacks.granted) callbacks.granted(permission);
      break;
    case Answer::Deny:
      Store(permission, Status::Denied);
      if (callbacks.denied) callbacks.denied(permission);
      break;
    case Answer::DenyAlways:
      Store(permission, Status::DeniedForGood);
      if (callbacks.deniedAndDontAskAgain) callbacks.deniedAndDontAskAgain(permission);
      break;
  }
}

void Permission::Preset(std::string_view permission, std::optional<Status> status) {
  PermissionState& state = State();
  if (status) {
    state.presets[std::string(permission)] = *status;
  } else if (auto found = state.presets.find(permission); found != state.presets.end()) {
    state.presets.erase(found);
  }
}

void Permission::UseSystemDialog(std::string_view permission, std::function<void()> ask) {
  auto& dialogs = State().systemDialogs;
  if (ask) {
    dialogs[std::string(permission)] = std::move(ask);
  } else if (auto found = dialogs.find(permission); found != dialogs.end()) {
    dialogs.erase(found);
  }
}

void Permission::Forget(std::string_view permission) {
  auto& stored = Stored();
  auto found = stored.find(permission);
  // Nothing stored means no write. A preset for the permission stays in force either way.
  if (found == stored.end()) return;
  stored.erase(found);
  Rewrite();
}

// Also drops the system dialogs and any waiting callbacks, uncalled. The file stays, and the next
// query without a preset reads it again.
void Permission::Reset() { State() = PermissionState{}; }

}  // namespace engine
