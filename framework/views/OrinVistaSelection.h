#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrinSelection;
namespace engine {
class LabelWidget;
}

// One item of a choice: its label shows the caption as written (no ruby).
class OrinVistaSelection : public engine::Component {
 public:
  engine::Ref<engine::LabelWidget> text;

  void Init(const OrinSelection& data);
};
