/*
 * Turns one dialog request into a modal message box and leaves the player's answer in the
 * request's state.
 */
#include "sim/object/PendingDialog.h"

#include "framework/gfx/controls/cJXWinMsgBox.h"
#include "resfile/base/StringSet.h"
#include "sim/object/MessageBoxColor.h"

void PendingDialog::Show() {
    StringSet strings;
    if (file != nullptr) {
        (void)strings.Load(file, static_cast<int16_t>(stringSet));  // an unreadable set shows the fallbacks
    }
    // An empty string counts as missing, so a blank entry in the set still gives a readable
    // message or button.
    const auto pick = [&](int32_t index, const char* fallback) {
        const char* text = strings.GetStringPtr(static_cast<int16_t>(index));
        return text != nullptr && text[0] != '\0' ? text : fallback;
    };
    const char* message = pick(messageString, "Message");
    state = kDialogShowing;
    auto* box = new cJXWinMsgBox(message, ownerName.c_str(), yesNo != 0 ? kMsgBoxYesNo : kMsgBoxOk);
    box->SetButtonLabel(kMsgBoxYes, pick(yesString, "Yes"));
    box->SetButtonLabel(kMsgBoxNo, pick(noString, "No"));
    box->SetBaseColor(kMessageBoxRed, kMessageBoxGreen, kMessageBoxBlue);
    const int32_t answer = cJXWinMsgBox::Run(box);
    // With yesNo at 0 the answer is not looked at; otherwise anything but Yes or OK becomes
    // kDialogNo.
    state = yesNo == 0 || answer == kMsgBoxYes || answer == kMsgBoxOkAnswer ? kDialogYes : kDialogNo;
}
