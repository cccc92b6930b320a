// A dialog that a behaviour tree asked for ("Show Dialog"). The object module shows it at the end of the
// tick; the tree's primitive waits on it until the player has answered.
#pragma once

#include <cstdint>
#include <string>

class cXObject;
class iResFile;

enum PendingDialogState : int32_t {
    kDialogNew = 0,
    kDialogShowing = 1,
    kDialogYes = 2,  // OK, Yes, or any answer of a message-only box
    kDialogNo = 3,
};

struct PendingDialog {
    std::string ownerName;
    cXObject* owner = nullptr;
    iResFile* file = nullptr;
    int32_t stringSet = 0;
    int32_t yesString = 0;
    int32_t noString = 0;
    int32_t messageString = 0;
    uint8_t yesNo = 0;
    int32_t state = kDialogNew;

    // Shows the box modally and records the answer.
    void Show();
};
