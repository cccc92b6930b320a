// What tells one state of a file or folder from another, so that what was read from it can be kept
// until it changes.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <string>

namespace host::files {

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    // Every later change is bound to show in the stamp (see FileStamp.cpp); a stamp that is not
    // settled may miss one, so what was read with it is never kept.
    bool settled = false;
};

// The stamp of a path, or of an open file; false when it cannot be read.
bool ReadStamp(const std::string& path, FileStamp& stamp);
bool ReadStamp(int fd, FileStamp& stamp);
// Whether what was read with `then` still holds: `then` was settled and nothing has changed since.
bool Unchanged(const FileStamp& then, const FileStamp& now);

}  // namespace host::files
