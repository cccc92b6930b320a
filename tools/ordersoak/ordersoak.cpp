// ordersoak: plays the sample house headless with random orders of the player, run from the data folder
// as the game is, and prints how they went in one line; exits 1 when an order was neither carried out nor
// rightly said to be impossible (or the soak could not run), 2 on a bad option. --help prints the usage and
// exits 0.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "host/TerminalText.h"
#include "tools/ordersoak/OrderSoak.h"

namespace {

constexpr const char* kUsage =
    "usage: ordersoak [--days D] [--speed S] [--seed N] [--house FILE] [--details] [--help]\n"
    "  plays FILE (House02.iff) of the data folder, the current folder, for D game days (3) at speed S\n"
    "  (1-4, 2), giving the household random orders chosen with seed N (1); --details adds on standard\n"
    "  error a table by interaction and names each order neither carried out nor said impossible\n";

// Everything the soak says on the terminal goes through the game's escaping: a word of the command line
// or a file name may hold control bytes that the terminal would take as commands.
void Say(std::FILE* stream, const std::string& text) {
    host::WriteTerminalText(stream, text);
}

int Refuse(const std::string& why) {
    Say(stderr, "ordersoak: " + why + "\n" + kUsage);
    return 2;
}

// The number in `text`, whole and within [low, high]; false otherwise.
bool ParseNumber(const std::string& text, double low, double high, double* out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end == nullptr || *end != '\0' || !(value >= low && value <= high))
        return false;
    *out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    OrderSoakOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            Say(stdout, kUsage);
            return 0;
        }
        if (option == "--details") {
            options.details = &std::cerr;
            continue;
        }
        if (option != "--days" && option != "--speed" && option != "--seed" && option != "--house")
            return Refuse("unknown option \"" + option + "\"");
        if (i + 1 >= argc)
            return Refuse(option + " needs a value");
        const std::string value = argv[++i];
        double number = 0;
        bool good = true;
        if (option == "--days") {
            good = ParseNumber(value, 0.001, 365, &number);
            options.days = number;
        } else if (option == "--speed") {
            good = ParseNumber(value, 1, 4, &number) && number == static_cast<int32_t>(number);
            options.speed = static_cast<int32_t>(number);
        } else if (option == "--seed") {
            good = ParseNumber(value, 0, 4294967295.0, &number) && number == static_cast<uint32_t>(number);
            options.seed = static_cast<uint32_t>(number);
        } else {
            options.house = value;
        }
        if (!good)
            return Refuse(option + " \"" + value + "\" is not a number in its range");
    }
    const OrderSoakResult result = RunOrderSoak(options);
    if (!result.error.empty()) {
        Say(stderr, "ordersoak: " + result.error + "\n");
        return 1;
    }
    std::printf("%s\n", OrderSoakLine(options.speed, result).c_str());
    if (options.details != nullptr)
        *options.details << OrderSoakTable(result);
    return result.neither > 0 ? 1 : 0;
}
