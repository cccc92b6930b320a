/*
 * Passes a length-prefixed message to the installed hook, or without one shows it in a modal box.
 */
#include "resfile/toolbox/ShowAlert.h"

#include "host/MessageBox.h"

#include <cstring>

namespace {
ShowAlertHook gHook = nullptr;
}  // namespace

void SetShowAlertHook(ShowAlertHook hook) {
    gHook = hook;
}

void ShowAlert(const uint8_t* message) {
    if (gHook != nullptr) {
        gHook(message);
        return;
    }
    // Room for the longest message, 255 characters, and its terminator.
    char text[256];
    std::memcpy(text, message + 1, message[0]);
    text[message[0]] = '\0';
    MessageBoxA(nullptr, text, "Alert", MB_OK);
}
