#include "dice/ui/OrinCamera.h"

#include "engine/ui/UIRoot.h"

OrinCamera::~OrinCamera() {
  if (root_) engine::UIRoot::Unregister(root_.get());
}

void OrinCamera::Start() {
  root_ = std::make_unique<engine::UIRoot>();
  engine::UIRoot::Register(root_.get());
}
