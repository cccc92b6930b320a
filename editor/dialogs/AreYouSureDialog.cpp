/*
 * Puts a question and two captions on a dialog whose buttons keep the OK and Cancel ids, so
 * DoModal's own result is the answer and no command handler is needed here.
 */
#include "editor/dialogs/AreYouSureDialog.h"

#include "editor/resources/DialogIds.h"

AreYouSureDialog::AreYouSureDialog(const char* message, const char* first, const char* second)
    : CDialog(kDialogAreYouSure), mMessage(message), mFirst(first), mSecond(second) {}

bool AreYouSureDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(kControlMessage, mMessage != nullptr ? mMessage : "");
    SetDlgItemText(kControlOk, mFirst != nullptr ? mFirst : "");
    SetDlgItemText(kControlCancel, mSecond != nullptr ? mSecond : "");
    return true;
}
