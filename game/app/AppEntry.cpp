/*
 * Joins the game to the framework before WinMain runs: static objects install, from their
 * constructors, the hooks that create and delete the application, the splash pictures and the
 * version block. WinMain then hands the command line to FrameworkMain. The Record functions keep
 * the last text given to them in strings of this file, so it outlasts the application.
 */
#include "game/app/AppEntry.h"

#include <new>
#include <string>

#include "framework/core/cQLCmdLine.h"
#include "framework/main/FrameworkMain.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/app/ProgramBitmaps.h"
#include "game/app/ProgramVersion.h"
#include "game/app/cTovisApp.h"

namespace {
std::string gGameTimeReached;
std::string gPlotReached;
std::string gHouseReached;
std::string gLanguageReached;
}  // namespace

void RecordLanguageReached(const char* text) {
    // A null text is stored as an empty one, since a std::string cannot be assigned from null.
    gLanguageReached = text != nullptr ? text : "";
}

const char* GetLanguageReached() {
    // The pointer holds until the next RecordLanguageReached.
    return gLanguageReached.c_str();
}

void RecordPlotReached(const char* text) {
    gPlotReached = text != nullptr ? text : "";
}

const char* GetPlotReached() {
    return gPlotReached.c_str();
}

void RecordHouseReached(const char* text) {
    gHouseReached = text != nullptr ? text : "";
}

const char* GetHouseReached() {
    return gHouseReached.c_str();
}

void RecordGameTimeReached(const char* text) {
    gGameTimeReached = text != nullptr ? text : "";
}

const char* GetGameTimeReached() {
    return gGameTimeReached.c_str();
}

int WinMain(HINSTANCE, HINSTANCE, char* commandLine, int) {
    cQLCmdLine cmdLine(commandLine != nullptr ? commandLine : "");
    return FrameworkMain(cmdLine);
}

cJXApp* AppFactory() {
    return new (std::nothrow) cTovisApp("Tovis.exe");
}

void AppDestroy(cJXApp* app) {
    // The casts climb to cQLRefCount by way of cJXSystemService, and the delete goes through that
    // base without a Release.
    if (app != nullptr)
        delete static_cast<cQLRefCount*>(static_cast<cJXSystemService*>(app));
}

namespace {
// Installed before the framework main runs. They live in the same file as WinMain so that the
// linker always keeps them.
struct InstallAppFactory {
    InstallAppFactory() { gAppFactoryHook = AppFactory; }
} gInstallAppFactory;

struct InstallAppDestroyHook {
    InstallAppDestroyHook() { gAppDestroyHook = AppDestroy; }
} gInstallAppDestroyHook;

// The splash pictures are read before any data file: they are kept inside the program.
struct InstallProgramBitmaps {
    InstallProgramBitmaps() {
        // GetProgramBitmaps fills in the count that goes with the array it returns.
        size_t count = 0;
        const ProgramBitmap* bitmaps = GetProgramBitmaps(&count);
        host::InstallProgramBitmaps(bitmaps, count);
    }
} gInstallProgramBitmaps;

struct InstallVersionBlock {
    InstallVersionBlock() { SetExecutableVersionBlock(&GetProgramVersionBlock()); }
} gInstallVersionBlock;
}  // namespace
