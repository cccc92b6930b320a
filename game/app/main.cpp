// The program: takes the host's own options, chooses the back end and enters the game.
#include <cstdio>
#include <string>
#include <vector>

#include "game/app/AppEntry.h"
#include "host/EndSignals.h"
#include "host/Host.h"
#include "host/InputScript.h"
#include "host/SystemText.h"
#include "host/TerminalText.h"

namespace {
// The Windows command-line string: arguments joined by blanks, an argument with a blank quoted.
std::string JoinCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        bool quote = argument.find_first_of(" \t") != std::string::npos;
        line += quote ? '"' + argument + '"' : argument;
    }
    return line;
}

// The host's options, then the game's own.
std::string Usage() {
    return "Usage: tovis [options] [game options]\n" + host::HostOptionsHelp() +
           "Game options (a letter after '-' or '/', its value written straight after it):\n"
           "  -rWIDTHxHEIGHT     the screen size (800x600 when not given)\n"
           "  -lLANGUAGE         the language, by its English or its own name (-lFrench), when its texts\n"
           "                     are installed\n";
}

// The frames drawn and the game date and time the simulation reached; then the run's other counts.
void PrintSummary(int exitCode) {
    host::RunSummary summary = host::Summary();
    const char* gameTime = GetGameTimeReached();
    // Names from the data (the house, the language) are the game's text: UTF-8 on the terminal, through
    // TerminalText as every message.
    const auto say = [](const std::string& line) { host::WriteTerminalText(stdout, host::SystemText(line)); };
    say("frames " + std::to_string(summary.framesPresented) + ", game time " +
        (gameTime[0] != '\0' ? gameTime : "(no house)") + "\n");
    if (GetHouseReached()[0] != '\0')
        say(std::string("house: ") + GetHouseReached() + "\n");
    if (GetPlotReached()[0] != '\0')
        say(std::string("plot: ") + GetPlotReached() + "\n");
    if (GetLanguageReached()[0] != '\0')
        say(std::string("language: ") + GetLanguageReached() + "\n");
    // What went to standard error on the way: message boxes and problems with the data, for a reader of
    // standard output alone. Where both streams end up together it was read there already, and saying
    // it again would print every box and problem twice.
    if (!host::OutputGoesWithErrors()) {
        for (const std::string& line : summary.reports)
            host::WriteTerminalText(stdout, line + "\n");
    }
    std::printf("Tovis ran %s: %u ms on the clock, %zu message boxes, exit code %d\n",
                host::IsHeadless() ? "headless" : "in a window", summary.elapsedMs, summary.messageBoxesShown,
                exitCode);
}
}  // namespace

int main(int argc, char** argv) {
    host::ParsedCommandLine parsed = host::TakeHostOptions(argc, argv);
    if (!parsed.error.empty()) {
        host::WriteTerminalText(stderr, "tovis: " + parsed.error + "\n" + Usage());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    // The whole input script is read before the game starts: a bad line ends the run at once.
    if (!parsed.options.inputPath.empty()) {
        std::string error;
        if (!host::ReadInputScript(parsed.options.inputPath, &parsed.options.input, &error)) {
            host::WriteTerminalText(stderr, "tovis: " + error + "\n");
            return 2;
        }
    }
    host::SetExecutablePath(argv[0]);
    host::EndOnSignals();
    host::Start(parsed.options);
    if (host::IsHeadless() && !parsed.options.headless) {
        // Without a display nothing shows that the game runs, and without a frame limit it runs on.
        std::fprintf(stderr, "tovis: no display found, so it runs headless; --frames N ends the run after N frames\n");
    }
    std::string commandLine = JoinCommandLine(parsed.gameArguments);
    int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOW);
    // A run in a window that ends by itself after its frames reports as a headless run does, so that
    // scripts can check a real window's run.
    if (host::IsHeadless() || parsed.options.frameLimit >= 0)
        PrintSummary(exitCode);
    host::Stop();
    return exitCode;
}
