// The process entry of the game and the hooks through which the framework creates and destroys the
// game's application.
#pragma once

#include "host/Windows.h"

class cJXApp;

// Builds the command line from the Windows command-line string (program name excluded) and runs the
// framework main; returns its result as the process exit code.
int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand);
// A new cTovisApp named "Tovis.exe" (null when the allocation fails).
cJXApp* AppFactory();
// Deletes the application whatever its reference count.
void AppDestroy(cJXApp* app);

// What a run of the game reached, kept after the application is gone: the game date and time the
// simulation stood at when the game shut down ("1 April 1997 8:12 AM"; empty without a house).
void RecordGameTimeReached(const char* text);
const char* GetGameTimeReached();
// What the plot held when the game shut down ("8 objects, 27000 ticks, 0 behaviour errors"; empty
// without a house).
void RecordPlotReached(const char* text);
const char* GetPlotReached();
// The house the game had open when it shut down ("2 \"Sample House\" (./House02.iff)"; empty without one).
void RecordHouseReached(const char* text);
const char* GetHouseReached();
// The language the game ran in and the ones it found ("French; enabled: English French"; empty when
// the application never shut down).
void RecordLanguageReached(const char* text);
const char* GetLanguageReached();
