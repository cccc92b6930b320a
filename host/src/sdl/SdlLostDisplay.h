// A display that goes away (the X server ends, or the connection to it breaks) ends the program at once.
// The window system's library reports a broken connection to a handler and then calls exit(): the exit
// would run the host's static destructors, which close the SDL windows over the dead connection and wait
// there for ever. The handler says so on standard error, naming the display, and ends the process
// without that teardown: no file is written (the last save stands), exit code kLostDisplayExitCode.
#pragma once

namespace host::detail {

// The exit code of a run whose display went away, as the window system's library's own handler ends it.
constexpr int kLostDisplayExitCode = 1;

// Installs the handler when SDL's video runs on X (after SDL_Init: SDL loads the library then).
void EndOnLostDisplay();

}  // namespace host::detail
