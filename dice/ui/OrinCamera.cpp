/*
 * Owns the root from Start on and unregisters it before freeing it, so the list keeps no dangling
 * pointer.
 */
#include "dice/ui/OrinCamera.h"

#include "engine/ui/WidgetRoot.h"

OrinCamera::~OrinCamera() {
  if (root_) engine::WidgetRoot::Unregister(root_.get());
}

void OrinCamera::Start() {
  root_ = std::make_unique<engine::WidgetRoot>();
  engine::WidgetRoot::Register(root_.get());
}
