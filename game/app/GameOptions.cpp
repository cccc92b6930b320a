/*
 * Checks the command line against the known option letters and returns one message per
 * unrecognised option, in argument order; reporting them is left to the caller.
 */
#include "game/app/GameOptions.h"

#include <cctype>
#include <cstring>

#include "framework/core/cQLCmdLine.h"

std::vector<std::string> UnknownGameOptions(const cQLCmdLine& line) {
    std::string known;
    // Builds the list shown in each message: "-c -d -f -l -r -v -w -x".
    for (const char* letter = kGameOptionLetters; *letter != '\0'; ++letter)
        known += std::string(known.empty() ? "-" : " -") + *letter;
    std::vector<std::string> said;
    for (int i = 0; i < line.GetArgumentCount(); ++i) {
        const std::string argument = line.GetArgumentCString(i);
        // The empty test comes first because strchr also matches the terminating zero. The install
        // word must match in case: "-install" is judged by its letter i and reported.
        if (argument.empty() || std::strchr(cQLCmdLine::kOptionPrefixes, argument[0]) == nullptr ||
            argument == kGameOptionInstall)
            continue;
        // Only the second character counts, so "-Radio:on" passes as r. A lone prefix gives zero
        // and is reported.
        const char letter =
            argument.size() >= 2 ? static_cast<char>(std::tolower(static_cast<unsigned char>(argument[1]))) : '\0';
        if (letter != '\0' && std::strchr(kGameOptionLetters, letter) != nullptr)
            continue;
        said.push_back("game option \"" + argument + "\" is not one the game knows (it reads " + known + ", " +
                       kGameOptionInstall + " and -radio:on or off); it is ignored");
    }
    return said;
}
