/*
 * Passes the current rect and text on each call, so edits show at the next Draw.
 */
#include "framework/views/OrinButton.h"

#include "engine/ui/ImmediateGui.h"

bool OrinButton::Draw() const { return engine::ImmediateGui::Button(rect, text); }
