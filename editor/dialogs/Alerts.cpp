/*
 * Turns length-prefixed strings into C strings, runs the matching dialog modally and reduces its
 * outcome to a small number. The converted texts are locals of each function, so they outlive the
 * dialog that points at them.
 */
#include "editor/dialogs/Alerts.h"

#include <cstring>

#include "editor/dialogs/Alert3Dialog.h"
#include "editor/dialogs/AlertDialog.h"
#include "editor/dialogs/AreYouSureDialog.h"
#include "host/MessageBox.h"
#include "resfile/toolbox/ShowAlert.h"

namespace {

// A length-prefixed string as a NUL-terminated one: the length byte decides how many characters are
// copied, so an embedded NUL ends the text there.
struct CText {
    // A null text leaves the zero-filled buffer, which reads as an empty string. The longest text,
    // 255 characters, fills chars[0] to chars[254] and its NUL takes chars[255].
    explicit CText(const uint8_t* text) {
        if (text != nullptr) {
            std::memcpy(chars, text + 1, text[0]);
            chars[text[0]] = '\0';
        }
    }
    char chars[256] = {};
};

}  // namespace

void ShowEditorAlert(const uint8_t* message) {
    const CText text(message);
    AlertDialog dialog(text.chars);
    dialog.DoModal();
}

int16_t AskAreYouSure(const uint8_t* message, const uint8_t* first, const uint8_t* second) {
    const CText text(message);
    const CText yes(first);
    const CText no(second);
    AreYouSureDialog dialog(text.chars, yes.chars, no.chars);
    return dialog.DoModal() != IDCANCEL ? 1 : 0;
}

int16_t ShowAlert3(const uint8_t* message, const uint8_t* first, const uint8_t* second, const uint8_t* third) {
    const CText text(message);
    const CText one(first);
    const CText two(second);
    const CText three(third);
    Alert3Dialog dialog(text.chars, one.chars, two.chars, three.chars);
    dialog.DoModal();
    // The answer comes from GetResult, because the dialog closes with IDOK whichever button was
    // pressed.
    return static_cast<int16_t>(dialog.GetResult());
}

void InstallEditorAlert() {
    SetShowAlertHook(&ShowEditorAlert);
}
