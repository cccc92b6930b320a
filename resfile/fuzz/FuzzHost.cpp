// The one host function the fuzz build needs besides the host's file functions, which it links:
// an alert has no one to show it to.
#include "host/MessageBox.h"

int MessageBoxA(HWND, const char*, const char*, UINT) {
    return IDOK;
}
