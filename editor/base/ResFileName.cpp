#include "editor/base/ResFileName.h"

#include <cstdint>

#include "host/ShownName.h"
#include "resfile/files/iResFile.h"

namespace {

// The file's path in the game's text; empty without a file or a name.
std::string GamePathOf(iResFile* file) {
    uint8_t path[256] = {};
    if (file == nullptr || file->GetName(path) != 0)
        return std::string();
    return std::string(reinterpret_cast<const char*>(path + 1), path[0]);
}

}  // namespace

std::string ShownFileName(const std::string& gamePath) {
    // Shown first, as the whole path: its parts are spelled from the disk, and its separators are '/' (a '\'
    // in the shown name starts an escape).
    const std::string shown = host::ShownName(gamePath);
    const size_t separator = shown.find_last_of('/');
    return separator == std::string::npos ? shown : shown.substr(separator + 1);
}

std::string ResFileName(iResFile* file) {
    return ShownFileName(GamePathOf(file));
}

std::string ResFilePath(iResFile* file) {
    return host::ShownName(GamePathOf(file));
}
