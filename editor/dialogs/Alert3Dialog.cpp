/*
 * Asks a question with three captioned buttons. The constructor keeps only the pointers it is
 * given, OnInitDialog puts the texts on the controls, and a press or Escape leaves its answer in
 * mResult for GetResult to read after the run.
 */
#include "editor/dialogs/Alert3Dialog.h"

#include "editor/resources/DialogIds.h"
#include "host/MessageBox.h"

Alert3Dialog::Alert3Dialog(const char* message, const char* first, const char* second, const char* third)
    : CDialog(kDialogAlert3), mMessage(message), mCaptions{first, second, third} {}

bool Alert3Dialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(kControlMessage, mMessage != nullptr ? mMessage : "");
    const uint32_t buttons[] = {kControlOk, kControlCancel, kControlThird};
    for (int i = 0; i < 3; ++i)
        SetDlgItemText(buttons[i], mCaptions[i] != nullptr ? mCaptions[i] : "");
    return true;
}

bool Alert3Dialog::OnCommand(uint32_t id) {
    if (id == kControlOk || id == kControlCancel || id == kControlThird) {
        mResult = static_cast<int32_t>(id);
        // The run ends with IDOK for each of the three buttons, so DoModal's return value cannot
        // tell them apart; only mResult can.
        EndDialog(IDOK);
        return true;
    }
    return CDialog::OnCommand(id);
}

void Alert3Dialog::OnCancel() {
    // Escape and the close box answer as the second button, whose id they carry.
    mResult = static_cast<int32_t>(kControlCancel);
    EndDialog(IDOK);
}
