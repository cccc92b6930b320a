// The host's side of the end request (host/EndSignals.h): the message loop's look at it.
#pragma once

#include <chrono>

namespace host::detail {

// When a signal asked the run to end and WM_QUIT was not yet posted for it, posts it (main thread only).
void PostQuitOnEndSignal();

// How long a wait for messages without a time-out sleeps between looks at the end request: a signal
// does not wake the window system's wait.
constexpr std::chrono::milliseconds kEndSignalLook{100};

}  // namespace host::detail
