#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrinMainEngine;

// Shows the platform's small busy indicator while the engine waits for data: started once
// when a loading period begins and stopped once when it ends.
class OrinVistaLoadingIcon : public engine::Component {
 public:
  engine::Ref<OrinMainEngine> mainEngine;
  bool isLoading = false;

  void StartLoading();
  void StopLoading();

 protected:
  void Awake() override;
  void Update() override;
};
