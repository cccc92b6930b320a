/*
 * Spaces frames by moving one due time on in whole intervals.
 */
#include "host/src/sdl/FramePacer.h"

namespace host::detail {

int64_t FramePacer::WaitBeforeFrame(int64_t now) {
    if (due_ == kNone || now >= due_ + interval_) {
        due_ = now + interval_;
        return 0;
    }
    const int64_t shown = now < due_ ? due_ : now;
    const int64_t wait = shown - now;
    // Steps from the old due time, not from now, so lateness shortens the next wait.
    due_ += interval_;
    return wait;
}

}  // namespace host::detail
