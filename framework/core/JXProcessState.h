// What the whole process shares about itself: the module handle of the program and whether the
// application is the active one. The framework object sets the handle; the main window follows
// activation; the idle loop and the game read both.
#pragma once

#include <cstdint>

#include "host/Win32Types.h"

extern HMODULE gModuleHandle;
// 0 while the application is inactive (the main window sets it from WM_ACTIVATEAPP).
extern int32_t gApplicationActive;
