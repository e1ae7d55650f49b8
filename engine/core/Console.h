#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Log, Warning, Error };

// The engine's console log. Lines go to standard error; a test or tool may route them
// elsewhere with SetSink. The application's own logging (shell/Debug) writes here too.
class Console {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Log(std::string_view text) { Write(LogLevel::Log, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Replaces the destination of every line; an empty sink restores standard error.
  static void SetSink(Sink sink);

  // Where engine code reports an application-level error (a duplicate single instance,
  // a missing message handler argument). The shell points it at its logging class so the
  // line also reaches the log copy; by default it is the console.
  using ApplicationLog = void (*)(LogLevel, std::string_view);
  static void SetApplicationLog(ApplicationLog log);
  static void Report(LogLevel level, std::string_view text);
};

}  // namespace engine
