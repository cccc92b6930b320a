// Component libraries over the dynamic loader.
#include <dlfcn.h>

#include <string>

#include "host/Files.h"
#include "host/Handles.h"
#include "host/Windows.h"

namespace {

thread_local std::string tLastLibraryError;

void Fail(DWORD error) {
    const char* text = dlerror();
    tLastLibraryError = text != nullptr ? text : "unknown loader error";
    SetLastError(error);
}

}  // namespace

HMODULE LoadLibraryA(const char* fileName) {
    if (fileName == nullptr || *fileName == '\0') {
        tLastLibraryError = "no library named";
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::string path = host::ResolvePath(fileName);
    // A name without a folder would send the loader through its search path; Windows would look in the
    // program's folder first. Only the named file is taken here.
    if (path.find('/') == std::string::npos)
        path = "./" + path;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        Fail(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return static_cast<HMODULE>(library);
}

FARPROC GetProcAddress(HMODULE module, const char* procName) {
    if (module == nullptr || procName == nullptr) {
        tLastLibraryError = "no library or no name";
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    dlerror();
    void* symbol = dlsym(static_cast<void*>(module), procName);
    if (symbol == nullptr) {
        Fail(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
    if (module == nullptr || dlclose(static_cast<void*>(module)) != 0) {
        Fail(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

const char* host::GetLastLibraryError() {
    return tLastLibraryError.c_str();
}
