// The behaviour editor's alert, reachable from every layer: the editor installs its alert dialog; until
// then a plain message box shows the message.
#pragma once

#include <cstdint>

// Shows the length-prefixed message modally and returns when the user closes it.
void ShowAlert(const uint8_t* message);

using ShowAlertHook = void (*)(const uint8_t* message);
// The alert ShowAlert shows; null: the plain message box.
void SetShowAlertHook(ShowAlertHook hook);
