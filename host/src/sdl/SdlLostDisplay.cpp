#include "host/src/sdl/SdlLostDisplay.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/TerminalText.h"

namespace host::detail {

namespace {

// Called by Xlib on the thread whose call found the connection broken (the main thread: all window work
// is there). Nothing here touches the display; _exit skips the static destructors and atexit handlers.
extern "C" int OnLostDisplay(Display* display) {
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    const std::string shown = name != nullptr && name[0] != '\0' ? name : "(unnamed)";
    WriteTerminalText(stderr, "tovis: the display " + shown +
                                  " went away (the X server ended or the connection broke); the program ends, "
                                  "saving nothing\n");
    std::fflush(stderr);
    _exit(kLostDisplayExitCode);
}

}  // namespace

void EndOnLostDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0)
        XSetIOErrorHandler(&OnLostDisplay);
}

}  // namespace host::detail
