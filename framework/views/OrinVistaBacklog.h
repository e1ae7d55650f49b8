#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrinBacklog;
namespace engine {
class LabelWidget;
}

// One item of the backlog's list: its label shows the line as written.
class OrinVistaBacklog : public engine::Component {
 public:
  engine::Ref<engine::LabelWidget> text;

  void Init(const OrinBacklog& data);
};
