/*
 * Stores logged lines and measures frame rate and memory use. The lines sit in a static list that
 * needs no instance, while the meter's values belong to the component and are refreshed in Update.
 * GetLogString and GetDebugString turn the two parts into text separately.
 */
#include "shell/DebugPrint.h"

#include <charconv>

#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"
#include "engine/device/SystemInfo.h"

namespace {

using Registration = engine::SingleInstance<DebugPrint>;

constexpr float kMegabyte = 1024.0f * 1024.0f;

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
  // to_chars writes no terminator, so result.ptr marks the end; 32 characters are ample for the
  // shortest form of a float.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

// The copy outlives any one scene: it holds every line since start.
std::vector<std::string>& DebugPrint::logList() {
  static std::vector<std::string> lines;
  return lines;
}

// A closing scene gets no new object, so callers must expect null even while a scene exists. Log
// ignores the result and keeps its line either way.
DebugPrint* DebugPrint::GetInstance() {
  if (DebugPrint* existing = Registration::Get()) return existing;
  engine::Scene* scene = engine::Scene::current();
  if (!scene || scene->isClosing()) return nullptr;
  return scene->CreateGameObject("DebugPrint").AddComponent<DebugPrint>();
}

void DebugPrint::Awake() { Registration::RegisterIfNone(this); }
void DebugPrint::OnDestroy() { Registration::Release(this); }

// Measuring begins here; counting from 0 would add the time before Start to the first interval and
// lower its rate.
void DebugPrint::Start() { oldTime = scene().time().realTimeSinceStart(); }

void DebugPrint::Update() {
  CountFrame(scene().time().realTimeSinceStart());
  RefreshMemory();
}

void DebugPrint::CountFrame(float realTime) {
  ++frame;
  float elapsed = realTime - oldTime;
  // The rate is an average over the whole interval: 60 frames in 1.2 seconds give 50. Since
  // elapsed is at least INTERVAL, the division cannot meet zero.
  if (elapsed >= INTERVAL) {
    frameRate = static_cast<float>(frame) / elapsed;
    oldTime = realTime;
    frame = 0;
  }
}

// memSizeGC and memSizeManagedUsedHeap both come from allocatedBytes, so the two normally show
// about the same figure.
void DebugPrint::RefreshMemory() {
  memSizeSystem = engine::SystemInfo::systemMemorySizeMB();
  memSizeGraphic = engine::SystemInfo::graphicsMemorySizeMB();
  memSizeGC = static_cast<float>(engine::SystemInfo::allocatedBytes()) / kMegabyte;
  memSizeUsedHeap = static_cast<float>(engine::SystemInfo::residentBytes()) / kMegabyte;
  memSizeManagedHeap = static_cast<float>(engine::SystemInfo::heapSizeBytes()) / kMegabyte;
  memSizeManagedUsedHeap = static_cast<float>(engine::SystemInfo::allocatedBytes()) / kMegabyte;
}

// The first line logged brings the meter into the scene, so that it runs from then on.
void DebugPrint::Log(std::string_view message) {
  GetInstance();
  logList().emplace_back(message);
}
// The severity is not kept: errors and warnings are stored like plain lines.
void DebugPrint::LogError(std::string_view message) { Log(message); }
void DebugPrint::LogWarning(std::string_view message) { Log(message); }

// This is the live list, so a later Log may invalidate iterators and element references taken from
// it.
const std::vector<std::string>& DebugPrint::GetLogList() { return logList(); }

std::string DebugPrint::GetLogString() {
  std::string text;
  for (const std::string& line : logList()) {
    text += line;
    text += '\n';
  }
  return text;
}

std::string DebugPrint::GetDebugString() const {
  return "FPS:" + FloatText(frameRate) + "\n" + "Mem:\nSystem " + FloatText(memSizeSystem) + "\nGraphic " +
         FloatText(memSizeGraphic) + "\nGC " + FloatText(memSizeGC) + "\nUsedHeap " + FloatText(memSizeUsedHeap) +
         "\nManagedHeap " + FloatText(memSizeManagedHeap) + "\nManagedUsedHeap " + FloatText(memSizeManagedUsedHeap) +
         "\n";
}
