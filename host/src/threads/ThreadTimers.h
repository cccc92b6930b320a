// The timers of threads' message loops (SetTimer), kept per thread.
#pragma once

#include "host/Win32Types.h"

namespace host::detail {

// Stops every timer the thread set (it is ending).
void KillTimersOfThread(DWORD ownerId);

}  // namespace host::detail
