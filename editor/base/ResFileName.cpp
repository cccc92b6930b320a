#include "editor/base/ResFileName.h"

#include <cstdint>

#include "resfile/files/iResFile.h"

std::string LastPathPart(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string ResFileName(iResFile* file) {
    uint8_t path[256] = {};
    if (file == nullptr || file->GetName(path) != 0)
        return std::string();
    return LastPathPart(std::string(reinterpret_cast<const char*>(path + 1), path[0]));
}
