/*
 * Sends log lines to a replaceable sink or, without one, to standard error. Report prefers the
 * application log and falls back to Write.
 */
#include "engine/core/Console.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {

Console::Sink& CurrentSink() {
  // Built on first use, so a static initialiser elsewhere can already log.
  static Console::Sink sink;
  return sink;
}

constinit Console::ApplicationLog applicationLog = nullptr;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    case LogLevel::Log: break;
  }
  return "";
}

}  // namespace

void Console::Write(LogLevel level, std::string_view text) {
  if (const Sink& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  std::string line = Prefix(level);
  line.append(text);
  line.push_back('\n');
  // A single write keeps the prefix, text and newline of a line together.
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Console::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void Console::SetApplicationLog(ApplicationLog log) { applicationLog = log; }

void Console::Report(LogLevel level, std::string_view text) {
  if (applicationLog) {
    // The hook may call Write, but calling Report would recurse.
    applicationLog(level, text);
  } else {
    Write(level, text);
  }
}

}  // namespace engine
