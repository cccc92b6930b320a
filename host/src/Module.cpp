// The program's own module.
#include <cstring>
#include <string>

#include "host/Host.h"
#include "host/Windows.h"

namespace {

std::string& ExecutablePath() {
    static std::string path = "tovis";
    return path;
}

// Any non-null value: the handle is only ever handed back to us.
HMODULE ProgramModule() {
    return reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));
}

}  // namespace

void host::SetExecutablePath(const std::string& path) {
    ExecutablePath() = path;
}

HMODULE GetModuleHandleA(const char* moduleName) {
    // Only the program itself is a module here; there are no DLLs to find by name.
    return moduleName == nullptr ? ProgramModule() : nullptr;
}

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
    if (module != nullptr && module != ProgramModule()) {
        return 0;
    }
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // Windows gives a full path with `\` separators; we give the path main() received, with the
    // system's own separators. Callers only cut the file name off and join other names to the
    // folder, which the file layer accepts with either separator.
    const std::string& path = ExecutablePath();
    if (path.size() >= size) {
        // Cut short and terminated, returning the buffer size, as Windows XP and later do.
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}
