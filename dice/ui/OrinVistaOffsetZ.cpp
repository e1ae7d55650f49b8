/*
 * Maps layer names to depths and holds an object's local z at the depth of its layer. One table
 * feeds two parallel lists, so an index found among the names is valid among the values. The
 * chosen depth is stored in offsetZ, and UpdateOffsetZ writes it to the transform when the name is
 * set, on waking and on each update.
 */
#include "dice/ui/OrinVistaOffsetZ.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace {

struct Layer {
  const char* name;
  float z;
};

// Names are matched exactly as spelled here. The first entry doubles as the fallback for unknown
// names, so moving it changes where those objects go.
constexpr Layer kLayers[] = {
    {"TEXT_OFFSET", -0.1f},     {"BG", 100.0f},          {"CHARCTER", 90.0f},         {"MESSEAGE_WINDOW", 80.0f},
    {"SELECTION", 70.0f},       {"UI_BACK", 60.0f},      {"UI", 50.0f},               {"UI_FRONT", 40.0f},
    {"UI_BANNER_BACK", 35.0f},  {"UI_BANNER", 30.0f},    {"UI_BANNER_FRONT", 25.0f},  {"UI_3D", -70.0f},
    {"UI_COMMON", -90.0f},      {"UI_COMMON_FRONT", -100.0f}, {"UI_SYSYTEM", -150.0f}, {"DEBUG", -200.0f},
};

}  // namespace

OrinVistaOffsetZ& OrinVistaOffsetZ::Place(engine::GameObject& object, std::string layerName) {
  auto* layer = object.AddComponent<OrinVistaOffsetZ>();
  layer->SetOffsetName(std::move(layerName));  // also when the object has woken already
  return *layer;
}

const std::vector<std::string>& OrinVistaOffsetZ::GetOffsetNames() {
  static const std::vector<std::string> offsetNames = [] {
    std::vector<std::string> names;
    for (const Layer& layer : kLayers) names.emplace_back(layer.name);
    return names;
  }();
  return offsetNames;
}

const std::vector<float>& OrinVistaOffsetZ::GetOffsetValues() {
  static const std::vector<float> offsetValues = [] {
    std::vector<float> values;
    for (const Layer& layer : kLayers) values.push_back(layer.z);
    return values;
  }();
  return offsetValues;
}

int OrinVistaOffsetZ::FindNameIndex(std::string_view name) {
  const auto& names = GetOffsetNames();
  auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? 0 : static_cast<int>(found - names.begin());
}

// "UI" is found at index 6 and gives 50; an unknown name gives index 0 and so -0.1.
float OrinVistaOffsetZ::GetOffsetZ(std::string_view name) {
  return GetOffsetValues()[static_cast<std::size_t>(FindNameIndex(name))];
}

void OrinVistaOffsetZ::UpdateOffsetZ() {
  engine::Vector3& position = transform().localPosition;
  // Runs on every update, so a z written by other code is replaced while x and y are left alone.
  if (position.z != offsetZ) position.z = offsetZ;
}

void OrinVistaOffsetZ::SetOffsetName(std::string name) {
  offsetName = std::move(name);
  offsetZ = GetOffsetZ(offsetName);
  UpdateOffsetZ();
}

void OrinVistaOffsetZ::Awake() {
  offsetZ = GetOffsetZ(offsetName);
  UpdateOffsetZ();
}
