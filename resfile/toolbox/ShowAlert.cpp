#include "resfile/toolbox/ShowAlert.h"

#include "host/MessageBox.h"

#include <cstring>

void ShowAlert(const uint8_t* message) {
    char text[256];
    std::memcpy(text, message + 1, message[0]);
    text[message[0]] = '\0';
    MessageBoxA(nullptr, text, "Alert", MB_OK);
}
