// The neighbourhood record and its file.
// Stand-in: remembers where its file lies and whether that file may be written back; the neighbourhood
// with its houses and households replaces it.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/MacHandle.h"

constexpr uint32_t kNeighborhoodResType = 0x4E474248;  // 'NGBH'

class Neighborhood {
public:
    Neighborhood() = default;

    // Opens the neighbourhood file, creating it when it is missing. A file that exists but cannot be
    // read answers its error and is never written over later: the player's neighbourhood must not be
    // replaced by an empty one.
    [[nodiscard]] OSErr Open(const char* path);
    // Writes the record to the file that Open restored or created; kResErrNotOpen when there is none.
    [[nodiscard]] OSErr Save(int32_t version);

    bool IsOpen() const { return usable_; }
    bool WasCreated() const { return created_; }
    OSErr GetOpenError() const { return openError_; }
    int32_t GetVersion() const { return version_; }
    const std::string& GetPath() const { return path_; }

private:
    // Writes the record into the file at the path; the first error, or 0.
    OSErr WriteRecord(int32_t version);

    std::string path_;
    bool usable_ = false;
    bool created_ = false;
    OSErr openError_ = 0;
    int32_t version_ = 0;
};
