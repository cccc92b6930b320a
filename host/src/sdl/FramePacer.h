// The pace of a window's frames when presenting does not wait for the display: one frame per display
// refresh (60 a second when the rate is not known), the rest of the time given back to the system
// rather than spent drawing frames no one sees. Only when frames are shown changes; the game's clock
// does not.
#pragma once

#include <cstdint>

namespace host::detail {

class FramePacer {
public:
    static constexpr int64_t kSixtyHertz = 1000000 / 60;

    explicit FramePacer(int64_t intervalMicroseconds = kSixtyHertz) : interval_(intervalMicroseconds) {}

    // How long to wait, from `now` (microseconds on a steady clock), before showing the next frame.
    // A frame a little late is followed by one a little early, so that frames keep the display's
    // rate on average; one more than a frame late starts the rate anew rather than catching up.
    int64_t WaitBeforeFrame(int64_t now);
    // The next frame is shown at once (a new display, or frames that stopped for a while).
    void Restart() { due_ = kNone; }

private:
    static constexpr int64_t kNone = INT64_MIN;

    int64_t interval_;
    int64_t due_ = kNone;
};

}  // namespace host::detail
