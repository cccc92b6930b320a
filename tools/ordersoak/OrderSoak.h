// The order soak: plays a house headless for some game days as the game's window does (the simulation
// stepped by real time at the chosen speed, frames of uneven length, as on a busy machine), and every
// few game minutes gives a household member an order chosen at random among those the pie offers at that
// moment, through the functions a pie click goes through. It tells how each order went as the player sees
// it: carried out (the person got to the order's place and began its main action within ten game
// minutes), said to be impossible by the "cannot" balloon where it truly cannot be done, or neither; and
// how long anyone stood idle while a need ran low that something in the house serves.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

struct OrderSoakOptions {
    double days = 3.0;
    int32_t speed = 2;  // 1 to 4
    uint32_t seed = 1;
    std::string house = "House02.iff";  // in the data folder, the current folder
    std::ostream* details = nullptr;    // the table by interaction and each failure, when set
};

// How the orders of one interaction went, or all of them.
struct OrderTally {
    int32_t given = 0;
    int32_t carriedOut = 0;
    int32_t saidCannot = 0;
    int32_t neither = 0;
};

struct OrderSoakResult {
    int32_t orders = 0;
    int32_t carriedOut = 0;
    int32_t saidCannot = 0;
    int32_t neither = 0;
    int32_t longestToCarryOutTicks = 0;
    int32_t longestIdleTicks = 0;
    std::map<std::string, OrderTally> byInteraction;  // by the name the pie shows
    OrderTally acrossFrontDoor;                       // between the house and the lawn, either way
    // Orders whose person waited beside the object while someone else used it (their ten minutes count from
    // when it was free), and the longest such wait.
    int32_t waitedTurn = 0;
    int32_t longestTurnWaitTicks = 0;
    std::string error;  // why the soak could not run or stopped; empty when it ran to its end
};

// A need below this counts as low for the idle spells.
constexpr float kSoakLowNeed = 50.0f;
// The game runs 30 ticks to the game minute.
constexpr int32_t kSoakTicksPerMinute = 30;

OrderSoakResult RunOrderSoak(const OrderSoakOptions& options);

// The game minutes an order has to be carried out in.
constexpr int32_t kSoakCarryOutMinutes = 10;

// The one line the soak prints: "speed S: orders X, carried out Y, said cannot Z, neither W, longest to
// carry out T min, longest idle M min".
std::string OrderSoakLine(int32_t speed, const OrderSoakResult& result);
// The table by interaction, one line each: "NAME: given G, carried out C, said cannot Z, neither W", after
// a line for the orders between the house and the lawn: "orders across the front door G, carried out C, said
// cannot Z, neither W", and one for those whose person waited its turn at an object someone else used:
// "orders that waited their turn N, longest wait M min".
std::string OrderSoakTable(const OrderSoakResult& result);
