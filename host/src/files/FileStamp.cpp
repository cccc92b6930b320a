#include "host/src/files/FileStamp.h"

#include <sys/stat.h>

namespace host::files {

namespace {

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// File times come from the kernel's coarse clock, so a change within the same tick as the last one
// can leave the modification time as it was; once that clock had passed it before the stamp was read,
// no later change can. A time of whole seconds suggests a file system that keeps only
// seconds (or two), which needs as long to pass.
bool Settled(const timespec& last, const timespec& before) {
    if (last.tv_nsec == 0) {
        return before.tv_sec >= last.tv_sec + 2;
    }
    return before.tv_sec > last.tv_sec || (before.tv_sec == last.tv_sec && before.tv_nsec > last.tv_nsec);
}

template <typename StatCall>
bool Read(StatCall call, FileStamp& stamp) {
    timespec before{};
    clock_gettime(CLOCK_REALTIME_COARSE, &before);
    struct stat info;
    if (call(&info) != 0) {
        return false;
    }
    stamp = FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim, false};
    stamp.settled = Settled(info.st_mtim, before);
    return true;
}

}  // namespace

bool ReadStamp(const std::string& path, FileStamp& stamp) {
    return Read([&](struct stat* info) { return stat(path.c_str(), info); }, stamp);
}

bool ReadStamp(int fd, FileStamp& stamp) {
    return Read([&](struct stat* info) { return fstat(fd, info); }, stamp);
}

bool Unchanged(const FileStamp& then, const FileStamp& now) {
    return then.settled && then.device == now.device && then.inode == now.inode && then.size == now.size &&
           SameTime(then.modified, now.modified) && SameTime(then.changed, now.changed);
}

}  // namespace host::files
