#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/WidgetRoot.h"

class OrinCameraManager;

// The toolkit's UI root driven by the camera manager: the root's scale follows the
// virtual screen, and the toolkit's fixed height is the current virtual height.
class OrinUIRoot : public engine::WidgetRoot {
 public:
  engine::Ref<OrinCameraManager> cameraManager;

  void UpdateScale() override;
};
