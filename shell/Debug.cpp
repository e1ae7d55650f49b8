/*
 * Passes log lines, debug lines and break requests to the engine in a debug build only. The log
 * overloads share Write, which sends a message to the console and then to DebugPrint's copy.
 * Engine reports take the same path through a callback registered during static initialization.
 * Drawing and Break bypass Write and test IsEnable themselves.
 */
#include "shell/Debug.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "shell/DebugPrint.h"

namespace {

void Write(engine::LogLevel level, std::string_view message, const engine::GameObject* context) {
  if (!Debug::IsEnable()) return;
  if (context) {
    // Only the console line carries the object's name; the copy in DebugPrint receives the bare
    // message.
    engine::Console::Write(level, std::string(message) + " (" + context->name + ")");
  } else {
    engine::Console::Write(level, message);
  }
  switch (level) {
    case engine::LogLevel::Log: DebugPrint::Log(message); break;
    case engine::LogLevel::Warning: DebugPrint::LogWarning(message); break;
    case engine::LogLevel::Error: DebugPrint::LogError(message); break;
  }
}

void ReportFromEngine(engine::LogLevel level, std::string_view message) { Write(level, message, nullptr); }

// Engine-level reports (a duplicate single instance, a task ended by an exception) are
// application log lines: route them through this class.
const bool engineReportsRouted = (engine::Console::SetApplicationLog(&ReportFromEngine), true);

// Lines are stamped with scene time; without a current scene the stamp is 0, so drawing needs no
// scene check of its own.
double Now() {
  engine::Scene* scene = engine::Scene::current();
  return scene ? scene->time().timeAsDouble() : 0.0;
}

}  // namespace

// engineReportsRouted is false until this file's static initialization has run, so calls made
// earlier from other static initializers do nothing. Reading it here also ties the flag to the
// class's use.
bool Debug::IsEnable() { return engineReportsRouted && engine::Application::IsDebugBuild(); }

void Debug::Log(std::string_view message) { Write(engine::LogLevel::Log, message, nullptr); }
void Debug::Log(std::string_view message, const engine::GameObject* context) {
  Write(engine::LogLevel::Log, message, context);
}
void Debug::LogWarning(std::string_view message) { Write(engine::LogLevel::Warning, message, nullptr); }
void Debug::LogWarning(std::string_view message, const engine::GameObject* context) {
  Write(engine::LogLevel::Warning, message, context);
}
void Debug::LogError(std::string_view message) { Write(engine::LogLevel::Error, message, nullptr); }
void Debug::LogError(std::string_view message, const engine::GameObject* context) {
  Write(engine::LogLevel::Error, message, context);
}

void Debug::DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color, float duration, bool depthTest) {
  if (IsEnable()) engine::DebugDraw::AddLine(start, end, color, duration, depthTest, Now());
}

// The direction is an offset whose length counts: from (1,0,0) with (0,2,0) the line ends at
// (1,2,0).
void Debug::DrawRay(engine::Vector3 start, engine::Vector3 direction, engine::Color color, float duration,
                    bool depthTest) {
  if (IsEnable()) engine::DebugDraw::AddLine(start, start + direction, color, duration, depthTest, Now());
}

void Debug::Break() {
  if (IsEnable()) engine::Application::Break();
}
