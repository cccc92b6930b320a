// The drive list: the letters that game paths can name, each mapped to its root folder.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "host/Files.h"
#include "host/src/files/PathResolver.h"

// Answers drive queries from the letters in DriveLetters. The list is built as one block, each
// root ending in a null and a further null closing it, so letters "CD" take 9 bytes. A null or
// short buffer gets that full size back and stays untouched, while a filled one gets 8, the size
// without the closing null. GetDriveTypeA accepts a single root such as "c:\" and reports it as
// fixed only if its folder exists.
DWORD GetLogicalDriveStringsA(DWORD bufferLength, char* buffer) {
    std::string roots;
    for (char letter : host::files::DriveLetters()) {
        roots += letter;
        roots += ":\\";
        roots += '\0';
    }
    const auto needed = static_cast<DWORD>(roots.size() + 1);
    if (buffer == nullptr || bufferLength < needed) {
        return needed;
    }
    std::memcpy(buffer, roots.data(), roots.size());
    buffer[roots.size()] = '\0';
    return static_cast<DWORD>(roots.size());
}

UINT GetDriveTypeA(const char* rootPathName) {
    if (rootPathName == nullptr) {
        return DRIVE_NO_ROOT_DIR;
    }
    const std::string root = rootPathName;
    const bool driveRoot = root.size() == 3 && root[1] == ':' && (root[2] == '\\' || root[2] == '/');
    if (!driveRoot) {
        return DRIVE_NO_ROOT_DIR;
    }
    // The search in DriveLetters is case-sensitive, so a lower-case letter is raised first.
    const char letter = root[0] >= 'a' && root[0] <= 'z' ? static_cast<char>(root[0] - 'a' + 'A') : root[0];
    if (host::files::DriveLetters().find(letter) == std::string::npos) {
        return DRIVE_NO_ROOT_DIR;
    }
    struct stat info;
    return stat(host::ResolvePath(rootPathName).c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? DRIVE_FIXED
                                                                                              : DRIVE_NO_ROOT_DIR;
}
