#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class WidgetRoot;
}

// Registers one bare UI root, belonging to no scene object, with the toolkit's list of
// roots when the scene starts.
class OrinCamera : public engine::Component {
 public:
  ~OrinCamera() override;
  const engine::WidgetRoot* root() const { return root_.get(); }

 protected:
  void Start() override;

 private:
  std::unique_ptr<engine::WidgetRoot> root_;
};
