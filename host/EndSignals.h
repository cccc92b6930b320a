// The run ends on a request from outside: SIGTERM (the session ending, `kill`), SIGINT (Ctrl+C in the
// terminal) or SIGHUP (the terminal closed). The handler only notes the signal; the main thread's next
// look at its messages posts WM_QUIT with 128 + the signal's number, which ends every modal loop and then
// the main loop, as the frame limit does: the game shuts down in order and saves nothing, so the last
// saved house stays as it was saved. A second request while the first is pending ends the process at once.
#pragma once

namespace host {

// Installs the handlers (main() does, before the back end starts, so that the window system's library
// keeps them).
void EndOnSignals();

}  // namespace host
