#include "shell/OrinApplication.h"

#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "shell/Debug.h"

using Instance = engine::SingleInstance<OrinApplication>;

OrinApplication* OrinApplication::GetInstance() { return Instance::Get(); }

void OrinApplication::Awake() { Instance::Claim(this); }

void OrinApplication::OnDestroy() { Instance::Release(this); }

void OrinApplication::Start() {
  Debug::Log("OrinApplicationのStart...");
  engine::Input::SetMultiTouchEnabled(false);
  engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
  // A missing handler is no error: without a banner view in the scene nothing happens.
  if (adBanner) adBanner->SendMessage("UpdateEnabled", true);
}
