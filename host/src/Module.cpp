// The program's own module.
#include <unistd.h>

#include <cstring>
#include <string>

#include "host/Host.h"
#include "host/SystemText.h"
#include "host/Windows.h"

namespace {

std::string& ExecutablePath() {
    static std::string path;
    return path;
}

// A Linux absolute path, or a Windows one (a drive letter and a separator, or a network share) that
// tests set to play the program installed somewhere else.
bool IsAbsolute(const std::string& path) {
    return (!path.empty() && path[0] == '/') ||
           (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) || path.rfind("\\\\", 0) == 0;
}

// The absolute path of the running program. The path main() received is used when it is absolute;
// a relative one (or none) would follow the working folder, so the kernel's link to the executable
// is read instead.
std::string AbsoluteExecutablePath() {
    const std::string& given = ExecutablePath();
    if (IsAbsolute(given)) {
        return given;
    }
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return given;
    }
    return std::string(buffer, static_cast<size_t>(length));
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
    // Windows gives a full path with `\` separators; we give the absolute path with the system's
    // own separators. Callers only cut the file name off and join other names to the folder, which
    // the file layer accepts with either separator.
    const std::string path = host::GameText(AbsoluteExecutablePath());
    if (path.size() >= size) {
        // Cut short and terminated, returning the buffer size, as Windows XP and later do.
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}
