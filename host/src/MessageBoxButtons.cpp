/*
 * Turns a message-box type into its buttons, each pairing a label with the id of its answer.
 */
#include "host/src/MessageBoxButtons.h"

namespace host::detail {

std::vector<MessageBoxButton> ButtonsForType(UINT type) {
    const MessageBoxButton ok{IDOK, "OK"};
    const MessageBoxButton cancel{IDCANCEL, "Cancel"};
    const MessageBoxButton yes{IDYES, "Yes"};
    const MessageBoxButton no{IDNO, "No"};
    const MessageBoxButton retry{IDRETRY, "Retry"};
    // The mask drops the icon and other flag bits, so MB_YESNO with an icon still gives Yes and
    // No. MB_OK and unknown types take the default.
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {ok, cancel};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, "Abort"}, retry, {IDIGNORE, "Ignore"}};
        case MB_YESNOCANCEL:
            return {yes, no, cancel};
        case MB_YESNO:
            return {yes, no};
        case MB_RETRYCANCEL:
            return {retry, cancel};
        default:
            return {ok};
    }
}

}  // namespace host::detail
