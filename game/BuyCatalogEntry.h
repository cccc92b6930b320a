// One object offered in the buy catalogue: the definition it buys and what the pop-up shows of it.
#pragma once

#include <cstdint>
#include <string>

struct BuyCatalogEntry {
    uint32_t guid = 0;
    std::string name;
    std::string description;
    int32_t price = 0;
};
