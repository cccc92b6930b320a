// The framework main: creates the framework and the application, starts every service, runs the
// message loop and shuts down in order; whatever escapes is reported in a message box.
#pragma once

#include <cstdint>

class cQLCmdLine;

// Returns the process exit code: the WM_QUIT's wParam, or -1 after a reported exception.
int32_t FrameworkMain(const cQLCmdLine& cmdLine);
void RunFramework(const cQLCmdLine& cmdLine);
void ShutDownFramework();
