#include "resfile/ShowAlert.h"

#include "host/MessageBox.h"

#include <cstring>

// The editor's alert dialog replaces this message box when the editor arrives.
void ShowAlert(const uint8_t* message) {
    char text[256];
    std::memcpy(text, message + 1, message[0]);
    text[message[0]] = '\0';
    MessageBoxA(nullptr, text, "Alert", MB_OK);
}
