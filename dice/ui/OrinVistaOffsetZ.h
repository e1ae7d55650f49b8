#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Puts a UI element on a named depth layer: its local z becomes the layer's. A smaller z is
// nearer the UI camera, so "DEBUG" is in front of everything and "BG" behind everything.
class OrinVistaOffsetZ : public engine::Component {
 public:
  static constexpr const char* NAME_UI_SYSTEM = "UI_SYSYTEM";

  std::string offsetName;
  float offsetZ = 0.0f;

  // Puts `object` on the layer `layerName`.
  static OrinVistaOffsetZ& Place(engine::GameObject& object, std::string layerName);

  static const std::vector<std::string>& GetOffsetNames();
  static const std::vector<float>& GetOffsetValues();
  static float GetOffsetZ(std::string_view name);
  // The index of the first layer with that name; 0 ("TEXT_OFFSET") when none has it.
  static int FindNameIndex(std::string_view name);
  int FindCurrentNameIndex() const { return FindNameIndex(offsetName); }
  void UpdateOffsetZ();

  const std::string& OffsetName() const { return offsetName; }
  void SetOffsetName(std::string name);
  float OffsetZ() const { return offsetZ; }

 protected:
  void Awake() override;
  void Update() override { UpdateOffsetZ(); }
};
