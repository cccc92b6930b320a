/*
 * Cuts and converts paths held in standard strings or in strings with their length in byte 0 and
 * their characters from index 1. The length-prefixed splitters share one pattern: copy the input
 * to a local buffer, find the last separator or dot in the copy, and cut a range out of it. Index
 * 0 means "not found".
 */
#include "resfile/paths/PathFunctions.h"

#include <cstring>

namespace {

bool IsSeparator(uint8_t c, int16_t colons) {
    return colons != 0 ? c == ':' : (c == '\\' || c == '/');
}

// Index (1-based) of the last separator; 0 when there is none.
int32_t LastSeparator(ConstPStr path, int16_t colons) {
    for (int32_t i = path[0]; i >= 1; --i) {
        if (IsSeparator(path[i], colons)) {
            return i;
        }
    }
    return 0;
}

// Separators do not stop the scan, so it expects a bare file name: in "a.b\c" it finds the
// folder's dot.
int32_t LastDot(ConstPStr name) {
    for (int32_t i = name[0]; i >= 1; --i) {
        if (name[i] == '.') {
            return i;
        }
    }
    return 0;
}

// Characters first..last (1-based, inclusive) of a length-prefixed string; the source may be the
// destination.
void Part(ConstPStr source, int32_t first, int32_t last, PStr destination) {
    // An empty range is allowed: the file name of "dir:" runs from 5 to 4 and gets length 0.
    const int32_t length = last >= first ? last - first + 1 : 0;
    std::memmove(destination + 1, source + first, static_cast<size_t>(length));
    destination[0] = static_cast<uint8_t>(length);
}

}  // namespace

void SplitPathDirectory(const std::string& path, std::string& directory) {
    const size_t last = path.find_last_of("\\/");
    directory = last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

void SplitPathFileName(const std::string& path, std::string& name) {
    const size_t last = path.find_last_of("\\/");
    name = last == std::string::npos ? path : path.substr(last + 1);
}

void PStrPathDirectory(ConstPStr path, PStr directory, int16_t colons) {
    uint8_t copy[256];
    // Working on a copy lets `directory` be the same buffer as `path`.
    PStrCopy(path, copy);
    Part(copy, 1, LastSeparator(copy, colons), directory);
}

void PStrPathFileName(ConstPStr path, PStr name, int16_t colons) {
    uint8_t copy[256];
    PStrCopy(path, copy);
    // Without a separator the range starts at 0 + 1, so the whole path is the name.
    Part(copy, LastSeparator(copy, colons) + 1, copy[0], name);
}

int16_t MacPathToDosPath(PStr path) {
    const int32_t length = path[0];
    for (int32_t i = 1; i <= length; ++i) {
        if (path[i] == '\\') {
            return 0;
        }
    }
    // Built aside because a run of colons can grow (":::" is 3 characters, "..\..\" is 6): writing
    // in place would overwrite characters not yet read, and a result of -1 must leave the path as
    // it was.
    std::string converted;
    for (int32_t i = 1; i <= length; ++i) {
        if (path[i] != ':') {
            converted.push_back(static_cast<char>(path[i]));
            continue;
        }
        // "::dir" takes this branch at its first colon and becomes "..\dir"; the single colon of
        // "vol:dir" does not and becomes one '\'.
        if (i < length && path[i + 1] == ':') {
            // A run of colons: each after the first climbs one folder.
            while (i < length && path[i + 1] == ':') {
                converted += "..\\";
                ++i;
            }
            continue;
        }
        converted.push_back('\\');
    }
    // A longer path would have to be cut, which would name another file.
    if (converted.size() > 255) {
        return -1;
    }
    path[0] = static_cast<uint8_t>(converted.size());
    std::memcpy(path + 1, converted.data(), converted.size());
    return 0;
}

void PStrGetExtension(ConstPStr name, PStr extension) {
    uint8_t copy[256];
    PStrCopy(name, copy);
    const int32_t dot = LastDot(copy);
    if (dot == 0) {
        PStrClear(extension);
        return;
    }
    Part(copy, dot, copy[0], extension);
}

void PStrSplitExtension(ConstPStr name, PStr base, PStr extension) {
    uint8_t copy[256];
    PStrCopy(name, copy);
    const int32_t dot = LastDot(copy);
    if (dot == 0) {
        PStrCopy(copy, base);
        PStrClear(extension);
        return;
    }
    // The last dot of "a.b.txt" is at 4: the base is 1..3, "a.b", and the extension 4..7, ".txt".
    Part(copy, 1, dot - 1, base);
    Part(copy, dot, copy[0], extension);
}
