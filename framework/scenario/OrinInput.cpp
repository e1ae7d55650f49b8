/*
 * Answers what the player asks for in this frame by joining the stored tap flags with the engine's
 * scroll and key state.
 */
#include "framework/scenario/OrinInput.h"

#include "engine/device/Input.h"

bool OrinInput::IsInputSendMessage() const { return isTapBg || engine::Input::mouseScrollDelta() < 0.0f; }

bool OrinInput::IsInputSkip() const {
  return engine::Input::GetKey(engine::KeyCode::LeftControl) || engine::Input::GetKey(engine::KeyCode::RightControl);
}

bool OrinInput::IsInputBackPage() const { return engine::Input::mouseScrollDelta() > 0.0f || isTapBackLog; }

void OrinInput::LateUpdate() {
  isTapBg = false;
  isTapBackLog = false;
  isTapBackTop = false;
}
