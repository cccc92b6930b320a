/*
 * Splits the program's command line into the host's options and the game's arguments, and holds
 * the help text for the former. One pass runs from left to right; an option with a value consumes
 * the argument after it, and what does not start with "--" is passed on to the game in its order.
 * Errors do not stop the pass: the first message is kept in the result, which the caller must look
 * at before using the options.
 */
#include "host/Host.h"
#include "host/SystemText.h"
#include "host/src/NumberText.h"

namespace host {

ParsedCommandLine TakeHostOptions(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    // Keeps the first message only, so a later complaint that follows from the first mistake does
    // not hide it.
    auto fail = [&](const std::string& message) {
        if (parsed.error.empty()) {
            parsed.error = message;
        }
    };
    for (int i = 1; i < argc; ++i) {
        // A null argument is treated as empty and so ends up among the game's arguments.
        const std::string argument = argv[i] != nullptr ? argv[i] : "";
        if (argument == "--headless") {
            parsed.options.headless = true;
        } else if (argument == "--log") {
            parsed.options.log = true;
        } else if (argument == "--help") {
            parsed.options.help = true;
        } else if (argument == "--frames") {
            // The next argument is taken as the value whatever it looks like: "--frames --log"
            // tries to read "--log" as the count and leaves logging off.
            if (i + 1 >= argc || argv[i + 1] == nullptr) {
                fail("--frames needs a number of frames");
                continue;
            }
            // i moves on before the check, so a bad count is not read again as an argument of the
            // game.
            const std::string count = argv[++i];
            if (!detail::ParseWholeNumber(count, &parsed.options.frameLimit)) {
                fail("--frames needs a whole number of frames (0 or more), not \"" + count + "\"");
            }
        } else if (argument == "--screenshot") {
            if (i + 1 >= argc || argv[i + 1] == nullptr) {
                fail("--screenshot needs a file name");
                continue;
            }
            parsed.options.screenshotPath = argv[++i];
            // An empty path means no screenshot to the rest of the host, so it would be dropped
            // without a word if it passed here.
            if (parsed.options.screenshotPath.empty()) {
                fail("--screenshot needs a file name, not an empty one");
            }
        } else if (argument == "--input") {
            if (i + 1 >= argc || argv[i + 1] == nullptr) {
                fail("--input needs the file name of an input script");
                continue;
            }
            parsed.options.inputPath = argv[++i];
            if (parsed.options.inputPath.empty()) {
                fail("--input needs the file name of an input script, not an empty one");
            }
        } else if (argument == "--audio-out") {
            if (i + 1 >= argc || argv[i + 1] == nullptr) {
                fail("--audio-out needs a file name");
                continue;
            }
            parsed.options.audioOutPath = argv[++i];
            if (parsed.options.audioOutPath.empty()) {
                fail("--audio-out needs a file name, not an empty one");
            }
        } else if (argument == "--open-file" || argument == "--save-file") {
            // Empty is refused along with missing, because an empty path in the options means that
            // no answer was given and the dialog goes on to its other sources.
            if (i + 1 >= argc || argv[i + 1] == nullptr || argv[i + 1][0] == '\0') {
                fail(argument + " needs a path");
                continue;
            }
            // The dialog hands the path to the game, in the game's code page.
            (argument == "--open-file" ? parsed.options.openFilePath : parsed.options.saveFilePath) =
                GameText(argv[++i]);
        } else if (argument.rfind("--", 0) == 0) {
            // The game's own options start with one '-' or '/'; a mistyped option of ours must not
            // start the game as if it were one of them.
            fail("unknown option \"" + argument + "\"");
        } else {
            // The game reads its command line in its own code page.
            parsed.gameArguments.push_back(GameText(argument));
        }
    }
    return parsed;
}

std::string HostOptionsHelp() {
    // Kept by hand beside the parser: a new option needs a branch above and a line here.
    // Continuation lines start 21 columns in, under the descriptions.
    return "  --headless         run without a window: in-memory display, manual clock, scripted message boxes\n"
           "  --frames N         quit after N presented frames\n"
           "  --screenshot FILE  write the last presented frame to FILE (PNG) when the program ends, and the\n"
           "                     editor's desktop, while the editor runs, to FILE with -editor before the extension,\n"
           "                     and the splash's last picture to FILE with -splash before the extension\n"
           "  --input FILE       play the input script FILE: one event a line, after the number of frames\n"
           "                     presented before it: move X Y, press|release|click X Y [left|right|middle]\n"
           "                     [shift] [ctrl], key NAME [shift] [ctrl] [alt], type TEXT, close,\n"
           "                     screenshot PATH (the frame as presented, PNG; the editor's desktop after\n"
           "                     window editor), window editor|game (where the events that follow go)\n"
           "  --open-file PATH   answer every open-file dialog with PATH (otherwise they are cancelled)\n"
           "  --save-file PATH   answer every save-file dialog with PATH (otherwise they are cancelled)\n"
           "  --audio-out FILE   write everything the sound mixer played to FILE (WAVE) when the program ends\n"
           "  --log              echo the debug stream to standard error\n"
           "  --help             print this help and exit\n";
}

}  // namespace host
