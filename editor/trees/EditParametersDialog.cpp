/*
 * Shows four operand words as decimal text and, on OK, parses them back into the caller's own
 * array. The constructor keeps only a pointer to that array, so it must outlive the dialog;
 * nothing but OnOK writes to it.
 */
#include "editor/trees/EditParametersDialog.h"

#include <cctype>
#include <string>

#include "editor/base/WindowKinds.h"
#include "editor/resources/DialogIds.h"
#include "host/MessageBox.h"
#include "sim/tree/CommandCodes.h"

namespace {

const uint32_t kArgumentFields[4] = {kControlArgument0, kControlArgument1, kControlArgument2, kControlArgument3};

}  // namespace

EditParametersDialog::EditParametersDialog(iResFile* globalFile, Behavior* behavior, int16_t operands[4],
                                           bool wasDefault, bool editable)
    : CDialog(kDialogEditParameters), mOperands(operands) {
    SetKind(kKindEditParameters);
}

bool EditParametersDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(kArgumentFields[i], std::to_string(mOperands[i]));
    return true;
}

int16_t EditParametersDialog::ReadWord(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0)
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    // Only the low 16 bits are kept, so the digits are gathered modulo 65536 (no overflow however long).
    uint32_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at)
        value = (value * 10 + static_cast<uint32_t>(text[at] - '0')) & 0xFFFF;
    // Negation in two's complement within 16 bits: "-1" gives 0xFFFF, returned as -1, and the mask
    // turns the 0x10000 of "-0" back into 0. Out-of-range input wraps rather than being refused:
    // "40000" comes back as -25536 and "70000" as 4464.
    if (negative)
        value = (0x10000 - value) & 0xFFFF;
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

void EditParametersDialog::OnOK() {
    for (int i = 0; i < 4; ++i)
        mOperands[i] = ReadWord(GetDlgItemText(kArgumentFields[i]));
    EndDialog(IDOK);
}

int16_t EditParametersDialog::DoCommand(int16_t code, int32_t argument) {
    if (code == kCmdCloseEditorWindows) {
        OnCancel();
        return 1;
    }
    return FriendlyWindow::DoCommand(code, argument);
}
