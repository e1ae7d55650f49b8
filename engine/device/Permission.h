#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Runtime permissions the way a phone grants them: a permission is granted, denied (the
// app may ask again), denied for good (asking answers "denied" at once, with no prompt),
// or not asked yet. Asking shows a system prompt (drawn over the app, see PermissionPrompt,
// or the platform's own dialog, see UseSystemDialog) whose answer calls one of the
// request's callbacks. Answers are
// remembered in the data folder ("permissions.json"); a preset (the --camera-permission
// option) decides a permission for this run without asking and without being stored.
class Permission {
 public:
  static constexpr const char* Camera = "android.permission.CAMERA";
  static constexpr const char* kFileName = "permissions.json";

  enum class Status { NotAsked, Granted, Denied, DeniedForGood };
  enum class Answer { Allow, Deny, DenyAlways };

  struct Callbacks {
    std::function<void(const std::string&)> granted;
    std::function<void(const std::string&)> denied;
    std::function<void(const std::string&)> deniedAndDontAskAgain;
  };

  static bool HasUserAuthorizedPermission(std::string_view permission);
  static Status GetStatus(std::string_view permission);
  // Shows the prompt (or answers at once when the permission is granted or denied for
  // good). A second request while a prompt is up replaces its callbacks.
  static void RequestUserPermission(std::string_view permission, Callbacks callbacks);

  // The prompt the app draws on screen: the permission it asks for; none when no prompt is
  // up or when the platform's own dialog asks.
  static std::optional<std::string> prompted();
  // The prompt's answer: records it, closes the prompt and calls the matching callback.
  static void AnswerPrompt(Answer answer);

  // A platform whose own dialog asks for `permission` (the browser's camera prompt): a
  // request calls `ask` instead of showing the app's prompt, and the dialog's answer comes
  // back through AnswerPrompt. Null goes back to the app's prompt.
  static void UseSystemDialog(std::string_view permission, std::function<void()> ask);
  // The platform took back what it had granted (a browser's site settings): the stored
  // answer is dropped, so that the next request asks again.
  static void Forget(std::string_view permission);

  // Decides `permission` for this run without asking; nullopt goes back to asking.
  static void Preset(std::string_view permission, std::optional<Status> status);
  // Forgets presets, the prompt and what was read from the data folder.
  static void Reset();

  static const char* StatusName(Status status);
};

}  // namespace engine
