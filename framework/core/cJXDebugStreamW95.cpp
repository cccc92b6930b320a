/*
 * Collects lines in memory under the service's lock and writes them out on request. A dump leaves
 * the lines in place, so a later one starts again from the oldest.
 */
#include "framework/core/cJXDebugStreamW95.h"

#include <cstdio>

bool cJXDebugStreamW95::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXDebugStream)
        return Answer(out, static_cast<cIJXDebugStream*>(this));
    return cJXSystemService::QueryInterface(id, out);
}

void cJXDebugStreamW95::WriteLine(const char* text) {
    cQLLock lock(GetCriticalSection());
    mLines.emplace_back(text ? text : "");
}

bool cJXDebugStreamW95::DumpToFile(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    for (const std::string& line : mLines) {
        // A failed write ends the dump early but does not change the result.
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fputc('\n', file) == EOF)
            break;
    }
    std::fclose(file);
    return true;
}
