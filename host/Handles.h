// Kernel handles and the thread's last error. Files, events, threads and the like are all handles
// closed by the one CloseHandle, as on Windows; each kind of object derives from host::KernelObject.
#pragma once

#include <cstdint>

#include "host/Win32Types.h"

using HANDLE = void*;
// Not constexpr: a pointer made from an integer cannot be one.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

// Windows error numbers, as GetLastError reports them.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_FUNCTION = 1;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_READ_FAULT = 30;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_MORE_DATA = 234;

// Accepted by the functions that create kernel objects and ignored: there are no access-control
// lists or inherited handles here.
struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    void* lpSecurityDescriptor;
    BOOL bInheritHandle;
};

namespace host {

// Every object behind a HANDLE. The host registers it when handing the handle out (MakeHandle) and
// CloseHandle deletes it, so a stale or foreign handle is refused instead of followed.
class KernelObject {
public:
    virtual ~KernelObject() = default;
};

// Registers the object and returns its handle (never null or INVALID_HANDLE_VALUE).
HANDLE MakeHandle(KernelObject* object);
// The live object behind a handle, or null when the handle is not open.
KernelObject* LookUpHandle(HANDLE handle);
// The object of the given kind behind a handle, or null (wrong kind, or not open).
template <typename T>
T* LookUpHandleAs(HANDLE handle) {
    return dynamic_cast<T*>(LookUpHandle(handle));
}

}  // namespace host

// Unregisters and deletes the object. FALSE with ERROR_INVALID_HANDLE for a handle that is not open.
BOOL CloseHandle(HANDLE handle);

// Per thread, as on Windows. Functions that fail set it; functions that succeed leave it as it was
// unless their documentation says otherwise.
DWORD GetLastError();
void SetLastError(DWORD error);
