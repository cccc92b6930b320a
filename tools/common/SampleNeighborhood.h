// The houses of the sample neighbourhood and what stands on each lot: lotmake makes their house files
// and bmpmake draws them in the neighbourhood picture from this one table, so that the picture shows
// what the player finds inside.
#pragma once

#include <cstdint>

namespace sample {

enum class LotKind {
    kHome,      // a furnished house where a family lives
    kCottage,   // a small furnished house where nobody lives yet
    kEmptyLot,  // grass to build on
};

struct SampleHouse {
    int16_t number;
    LotKind kind;
    const char* name;
};

constexpr SampleHouse kHouses[] = {
    {1, LotKind::kHome, "Edda's House"},
    {2, LotKind::kHome, "Sample House"},
    {3, LotKind::kEmptyLot, "Empty Lot"},
    {4, LotKind::kCottage, "Cottage"},
};

// The kind of house `number`; a home for a number the table does not hold.
constexpr LotKind KindOf(int32_t number) {
    for (const SampleHouse& house : kHouses) {
        if (house.number == number)
            return house.kind;
    }
    return LotKind::kHome;
}

}  // namespace sample
