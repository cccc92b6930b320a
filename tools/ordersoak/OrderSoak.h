// The order soak: plays a house headless for some game days as the game's window does (the simulation
// stepped by real time at the chosen speed, frames of uneven length, as on a busy machine), and every
// few game minutes gives a household member an order chosen at random among those the pie offers at that
// moment, through the functions a pie click goes through. It tells how each order went: begun within
// three game minutes, said to be impossible by the "cannot" balloon, or neither; and how long anyone
// stood idle while a need ran low that something in the house serves.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

struct OrderSoakOptions {
    double days = 3.0;
    int32_t speed = 2;  // 1 to 4
    uint32_t seed = 1;
    std::string house = "House02.iff";  // in the data folder, the current folder
    std::ostream* details = nullptr;    // each order that was neither begun nor refused, when set
};

struct OrderSoakResult {
    int32_t orders = 0;
    int32_t begun = 0;
    int32_t saidCannot = 0;
    int32_t neither = 0;
    int32_t longestIdleTicks = 0;
    std::string error;  // why the soak could not run or stopped; empty when it ran to its end
};

// A need below this counts as low for the idle spells.
constexpr float kSoakLowNeed = 50.0f;
// The game runs 30 ticks to the game minute.
constexpr int32_t kSoakTicksPerMinute = 30;

OrderSoakResult RunOrderSoak(const OrderSoakOptions& options);

// The one line the soak prints: "speed S: orders X, begun Y, said cannot Z, neither W, longest idle M min".
std::string OrderSoakLine(int32_t speed, const OrderSoakResult& result);
