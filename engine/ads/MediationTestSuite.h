#pragma once

#include "engine/ads/InitializationStatus.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ads {

// The ads layer's test page: every adapter the initialisation reported with its state and
// description, over a backdrop that takes every touch, closed by MediationTestSuiteClose.
class MediationTestSuite : public Component {
 public:
  ENGINE_MESSAGES(MediationTestSuite)

  static constexpr const char* kObjectName = "MediationTestSuite";
  static constexpr const char* kCloseName = "MediationTestSuiteClose";

  static GameObject& Build(Scene& scene, GameObject& overlayRoot, const InitializationStatus& status);
  // One line per adapter ("name: Ready - description"), or a line saying there are none.
  static std::vector<std::string> Lines(const InitializationStatus& status);

  void OnTapClose();
};

}  // namespace engine::ads
