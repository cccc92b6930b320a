// Start-up of the host layer and the choice of back end. Nothing above host/ knows which back end
// runs; only main() and the tests talk to this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/InputScript.h"

namespace host {

enum class Backend { Headless, Sdl };

struct Options {
    bool headless = false;               // --headless
    int64_t frameLimit = -1;             // --frames N: post WM_QUIT after N presented frames (-1: none)
    double clockStepMs = 1000.0 / 60.0;  // headless: manual-clock step per idle pass
    bool help = false;                   // --help
    bool log = false;                    // --log: echo the debug stream to standard error
    std::string screenshotPath;          // --screenshot FILE: the last presented frame as PNG at Stop()
    std::string openFilePath;            // --open-file PATH: the SDL back end's answer to open dialogs
    std::string saveFilePath;            // --save-file PATH: the SDL back end's answer to save dialogs
    std::string audioOutPath;            // --audio-out FILE: everything mixed, as a WAVE file at Stop()
    std::string inputPath;               // --input FILE: the input script played during the run
    std::vector<InputEvent> input;       // its events, which main() reads before the game starts
};

struct ParsedCommandLine {
    Options options;
    // The program's own arguments, in order, without the program name and without our options.
    std::vector<std::string> gameArguments;
    std::string error;  // non-empty when one of our options was malformed, or a "--" option unknown
};

// Takes the host's own options (--headless, --frames N, --screenshot FILE, --input FILE, --open-file PATH,
// --save-file PATH, --audio-out FILE, --log, --help) out of argv. They never reach the game's command line. Any other
// argument starting with "--" is refused; the rest go to the game. --input only names the script: main() reads it
// into Options::input with ReadInputScript (host/InputScript.h).
ParsedCommandLine TakeHostOptions(int argc, const char* const* argv);
// The lines --help prints for the host's options.
std::string HostOptionsHelp();

// Chooses and starts a back end: headless when asked or when no display can be opened.
// Returns the back end chosen. Safe to call again after Stop(). The input script of Options::input
// plays from its start.
Backend Start(const Options& options);
// Writes the --screenshot and --audio-out files, tells of the input script's events the run ended before,
// closes the display and stops the back end.
void Stop();
Backend Current();
bool IsHeadless();
const Options& CurrentOptions();

// The executable's path, as main() received it. GetModuleFileNameA gives it when it is absolute and
// otherwise the running executable's own absolute path.
void SetExecutablePath(const std::string& path);

// What the run did, printed at the end of a headless run.
struct RunSummary {
    uint64_t framesPresented = 0;
    uint64_t idlePasses = 0;
    uint32_t elapsedMs = 0;
    size_t messageBoxesShown = 0;
    // What the run reported on standard error, in order: the headless message boxes ("caption: text")
    // and the problems (host/RunReport.h).
    std::vector<std::string> reports;
};
RunSummary Summary();

// True when standard output and standard error go to one place (one terminal, file or pipe), so that a
// line written to both would be read twice.
bool OutputGoesWithErrors();

}  // namespace host
