#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"

class DiceMain;
namespace engine {
class GameObject;
class LabelWidget;
}  // namespace engine

// The panel that pops in with the total when a roll has ended, and keeps the total in step
// with dice moved afterwards while it is shown.
class ResultView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> root;  // the panel's visible content
  engine::Ref<engine::LabelWidget> label;
  float effectScale = 1.5f;
  float effectTime = 0.25f;
  engine::EaseType effectMethod = engine::EaseType::EaseOutBack;
  engine::Ref<DiceMain> main;
  int total = 0;

  void StartResultView();
  void EndView();
  // The view's object is shown (the table refreshes its total label only then).
  bool IsShown() const;

 protected:
  void LateUpdate() override;

 private:
  int TableTotal() const;
  void ShowTotal(int value);
};
