#include "editor/dialogs/CGetString.h"

#include <algorithm>

#include "editor/resources/DialogIds.h"
#include "host/MessageBox.h"

CGetString::CGetString() : CDialog(kDialogGetString) {}

void CGetString::SetPrompt(const std::string& prompt) {
    mPrompt = prompt.substr(0, kMaxChars);
}

void CGetString::SetText(const std::string& text) {
    mText = text.substr(0, kMaxChars);
}

bool CGetString::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(kControlPrompt, mPrompt);
    SetDlgItemText(kControlStringEdit, mText);
    return true;
}

void CGetString::OnOK() {
    // At most 255 characters come out of the box, so the text with its NUL always fits its 256 bytes.
    const std::string typed = GetDlgItemText(kControlStringEdit);
    mCut = typed.size() > kMaxChars;
    mText = typed.substr(0, kMaxChars);
    EndDialog(IDOK);
}

int16_t GetStringFromUser(const uint8_t* prompt, uint8_t* text, int16_t maxLength, int32_t) {
    CGetString dialog;
    dialog.SetPrompt(prompt != nullptr ? std::string(reinterpret_cast<const char*>(prompt + 1), prompt[0]) : "");
    const std::string before(reinterpret_cast<const char*>(text + 1), text[0]);
    dialog.SetText(before.substr(0, before.find('\0')));
    const int32_t result = dialog.DoModal();
    // The text comes back on Cancel too: unchanged, but cut to the maximum.
    const std::string& answer = result == IDOK ? dialog.GetText() : before;
    const size_t length =
        std::min<size_t>({answer.size(), static_cast<size_t>(std::max<int16_t>(maxLength, 0)), CGetString::kMaxChars});
    std::copy_n(answer.data(), length, text + 1);
    text[0] = static_cast<uint8_t>(length);
    return static_cast<int16_t>(result == IDOK ? IDOK : IDCANCEL);
}
