#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DiceMain;
namespace engine {
class LabelWidget;
}

// Shows the name of the set on the table: its short name, or its full name while another
// screen covers the table. Short texts are centred, longer ones right-aligned.
class DiceTitle : public engine::Component {
 public:
  static constexpr std::size_t kCentredMaximum = 6;  // characters

  engine::Ref<DiceMain> main;
  engine::Ref<engine::LabelWidget> label;
  bool isFullString = false;

  void SetFullString(bool full) { isFullString = full; }
  std::string GetText() const;

 protected:
  void Update() override;
};
