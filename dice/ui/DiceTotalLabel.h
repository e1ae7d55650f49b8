#pragma once

#include <string>

#include "dice/IDiceLabel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LabelWidget;
}

// The label the table controller writes the counted total to.
class DiceTotalLabel : public engine::Component, public IDiceLabel {
 public:
  engine::Ref<engine::LabelWidget> label;

  void SetText(const std::string& text) override;
};
