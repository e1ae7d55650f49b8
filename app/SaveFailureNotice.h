#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class LabelWidget;
}  // namespace engine

// Says on screen that the settings cannot be saved when saving them starts to fail (a full
// disk, a read-only folder), for as long as saves keep failing and at least a few seconds:
// the run goes on with them in memory and the store writes them all once a save goes
// through, so this only tells the user why a setting may not come back if the app ends
// before then. The console says the same once.
class SaveFailureNotice : public engine::Component {
 public:
  // The least time the notice stays, so a failure that mends itself at once is still read.
  static constexpr float kShownSeconds = 5.0f;
  // The localized text of the notice.
  static constexpr const char* kTextKey = "SAVE_FAILED";

  engine::Ref<engine::GameObject> shownObject;  // the label's object, shown while the notice is
  engine::Ref<engine::LabelWidget> label;

  // The notice's text while it is on screen, empty otherwise.
  std::string shownText() const;

 protected:
  void Update() override;

 private:
  int failuresSeen_ = 0;
  float shownUntil_ = 0.0f;
};
