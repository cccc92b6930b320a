/*
 * Walks a folder tree depth first and hands file paths to FoundFile as length-prefixed strings.
 * Scan lists one folder and calls itself through the virtual for sub-folders, with depth_ counting
 * the folders open at that moment. A failing entry does not stop the walk but turns the final
 * result to -1.
 */
#include "resfile/paths/FolderScanner.h"

#include "host/Files.h"

#include <cstring>
#include <string>

namespace {

bool ToPStr(const std::string& text, PStr out) {
    // The length has to fit in the first byte.
    if (text.size() > 255) {
        return false;
    }
    out[0] = static_cast<uint8_t>(text.size());
    std::memcpy(out + 1, text.data(), text.size());
    return true;
}

}  // namespace

OSErr FolderScanner::Scan(const char* folder, int16_t recurse) {
    uint8_t path[256];
    if (!ToPStr(folder, path)) {
        return -1;
    }
    return Scan(path, recurse);
}

OSErr FolderScanner::Scan(ConstPStr folder, int16_t recurse) {
    const std::string base(reinterpret_cast<const char*>(folder + 1), folder[0]);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((base + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return -1;
    }
    OSErr result = 0;
    ++depth_;
    do {
        const std::string name = found.cFileName;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder && (name == "." || name == "..")) {
            continue;
        }
        uint8_t path[256];
        if (isFolder && recurse == 0) {
            if (ToPStr(base + name + "\\", path)) {
                SkippedFolder(path);
            }
            continue;
        }
        // depth_ is 1 while the first folder is listed, so sub-folders down to level 32 are
        // entered; a deeper one is passed over without changing the result.
        if (isFolder && depth_ > kMaxDepth) {
            continue;
        }
        if (!ToPStr(base + name + (isFolder ? "\\" : ""), path)) {
            result = -1;
            continue;
        }
        if (isFolder) {
            // What a sub-folder skipped is missing from the report as much as an entry skipped here.
            if (Scan(path, recurse) != 0) {
                result = -1;
            }
        } else {
            FoundFile(path);
        }
    } while (FindNextFileA(search, &found) != 0);
    --depth_;
    FindClose(search);
    return result;
}
