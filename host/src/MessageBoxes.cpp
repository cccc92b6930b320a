/*
 * Counts each message box, then either has the active backend show it or just reports its text in
 * a headless run.
 */
#include "host/MessageBox.h"

#include "host/Host.h"
#include "host/src/BackendImpl.h"
#include "host/src/Cp1252.h"
#include "host/src/RunCounters.h"

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    host::detail::CountMessageBox();
    // Windows titles a box without a caption "Error".
    return host::detail::ActiveBackend().ShowMessageBox(owner, text != nullptr ? text : "",
                                                        caption != nullptr ? caption : "Error", type);
}

// Shows nothing itself; the caption and text are reported as UTF-8. Unlike in MessageBoxA, a null
// caption stays empty.
void NoteDrawnMessageBox(const char* text, const char* caption) {
    host::detail::CountMessageBox();
    if (host::IsHeadless()) {
        host::detail::Report(host::detail::Cp1252ToUtf8(caption != nullptr ? caption : "") + ": " +
                             host::detail::Cp1252ToUtf8(text != nullptr ? text : ""));
    }
}
