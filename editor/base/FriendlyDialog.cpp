/*
 * Ties a template dialog to the broadcast commands, so a close-all command reaches OnClose.
 */
#include "editor/base/FriendlyDialog.h"

#include "sim/tree/CommandCodes.h"

FriendlyDialog::FriendlyDialog(uint32_t templateId, int32_t kind, OnCloseCommand onClose)
    : CDialog(templateId), mOnClose(onClose) {
    SetKind(kind);
}

int16_t FriendlyDialog::DoCommand(int16_t code, int32_t argument) {
    if (code == kCmdCloseEditorWindows && mOnClose == OnCloseCommand::Close) {
        // An override of OnClose may keep the window open; the command still counts as handled.
        OnClose();
        return 1;
    }
    return FriendlyWindow::DoCommand(code, argument);
}

void FriendlyDialog::PostNcDestroy() {
    delete this;
}
