// Runs some work in a child process that stops dead before its n-th change to a file (host/Files.h's
// write hook), as a crash or a kill between two writes would: nothing is closed, flushed or cleaned
// up. The parent then looks at what the disk holds.
#pragma once

#include "host/FileWriteHook.h"

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

enum class StoppedWork { kStopped, kFinished, kFailed };

namespace stop_after_writes_detail {
inline int& Left() {
    static int left = 0;
    return left;
}
inline void Count() {
    if (--Left() == 0) {
        _exit(3);
    }
}
}  // namespace stop_after_writes_detail

// kStopped when the work was stopped before its write number `writes` (1 for the first), kFinished when
// it made fewer writes and ended, kFailed when the child died otherwise.
inline StoppedWork RunStoppedBeforeWrite(int writes, const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        stop_after_writes_detail::Left() = writes;
        SetFileWriteHook(&stop_after_writes_detail::Count);
        work();
        _exit(4);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return StoppedWork::kFailed;
    }
    return WEXITSTATUS(status) == 3   ? StoppedWork::kStopped
           : WEXITSTATUS(status) == 4 ? StoppedWork::kFinished
                                      : StoppedWork::kFailed;
}
