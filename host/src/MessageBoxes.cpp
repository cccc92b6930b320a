#include "host/MessageBox.h"

#include "host/src/BackendImpl.h"
#include "host/src/RunCounters.h"

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    host::detail::CountMessageBox();
    // Windows titles a box without a caption "Error".
    return host::detail::ActiveBackend().ShowMessageBox(owner, text != nullptr ? text : "",
                                                        caption != nullptr ? caption : "Error", type);
}
