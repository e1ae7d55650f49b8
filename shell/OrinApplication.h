#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The application shell: when the scene starts it reports one touch at a time, keeps the
// screen from sleeping while the app runs and switches the banner on. One per run: a
// second one logs "シングルトンが多重起動されています" and removes itself.
class OrinApplication : public engine::Component {
 public:
  // The banner view's object; it is told "UpdateEnabled" (true) at start.
  engine::Ref<engine::GameObject> adBanner;

  static OrinApplication* GetInstance();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
