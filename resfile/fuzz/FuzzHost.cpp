// The few host functions the resource files call, for the fuzz build: paths are used as given and
// nothing else of the host is needed.
#include "host/Files.h"
#include "host/MessageBox.h"

std::string host::ResolvePath(const char* gamePath) {
    return gamePath;
}

void host::ForgetDirectoryListings() {}

DWORD GetFileAttributesA(const char*) {
    return FILE_ATTRIBUTE_NORMAL;
}

HANDLE CreateFileA(const char*, DWORD, DWORD, SECURITY_ATTRIBUTES*, DWORD, DWORD, HANDLE) {
    return INVALID_HANDLE_VALUE;
}

DWORD SetFilePointer(HANDLE, LONG, LONG*, DWORD) {
    return INVALID_SET_FILE_POINTER;
}

BOOL SetEndOfFile(HANDLE) {
    return FALSE;
}

BOOL CloseHandle(HANDLE) {
    return FALSE;
}

int MessageBoxA(HWND, const char*, const char*, UINT) {
    return IDOK;
}
