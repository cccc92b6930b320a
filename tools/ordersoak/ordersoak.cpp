// ordersoak: plays the sample house headless with random orders of the player, run from the data folder
// as the game is, and prints how they went in one line; exits 1 when an order was neither carried out nor
// rightly said to be impossible (or the soak could not run), 2 on a bad option.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/ordersoak/OrderSoak.h"

namespace {

constexpr const char* kUsage =
    "usage: ordersoak [--days D] [--speed S] [--seed N] [--house FILE] [--details]\n"
    "  plays FILE (House02.iff) of the data folder, the current folder, for D game days (3) at speed S\n"
    "  (1-4, 2), giving the household random orders chosen with seed N (1); --details adds on standard\n"
    "  error a table by interaction and names each order neither carried out nor said impossible\n";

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
        if (option == "--details") {
            options.details = &std::cerr;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << "ordersoak: " << option << " needs a value\n" << kUsage;
            return 2;
        }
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
        } else if (option == "--house") {
            options.house = value;
        } else {
            std::cerr << "ordersoak: unknown option " << option << "\n" << kUsage;
            return 2;
        }
        if (!good) {
            std::cerr << "ordersoak: " << option << " " << value << " is not a number in its range\n" << kUsage;
            return 2;
        }
    }
    const OrderSoakResult result = RunOrderSoak(options);
    if (!result.error.empty()) {
        std::cerr << "ordersoak: " << result.error << "\n";
        return 1;
    }
    std::printf("%s\n", OrderSoakLine(options.speed, result).c_str());
    if (options.details != nullptr)
        *options.details << OrderSoakTable(result);
    return result.neither > 0 ? 1 : 0;
}
