/*
 * Shows one message modally. The text is read in OnInitDialog, not at construction, so the pointer
 * must stay valid until then.
 */
#include "editor/dialogs/AlertDialog.h"

#include "editor/resources/DialogIds.h"

AlertDialog::AlertDialog(const char* message) : CDialog(kDialogAlert), mMessage(message) {}

bool AlertDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(kControlMessage, mMessage != nullptr ? mMessage : "");
    return true;
}
