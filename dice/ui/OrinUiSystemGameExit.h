#pragma once

#include "dice/ui/OrinUiDialog2Button.h"

// The two-button dialog that asks whether to quit the app (opened by OrinUiSystem on the
// back key); a type of its own so that the screen can tell it from the common dialogs.
class OrinUiSystemGameExit : public OrinUiDialog2Button {};
