#include "sim/TileLightMap.h"

#include <cstddef>

namespace {

// One view quarter turn takes a tile offset (dx, dy) to (-dy, dx), as it takes tile (x, y) to
// (n-1-y, x).
void TurnOffset(int8_t* offset, int turns) {
    if (offset[0] == TileLightCell::kNoLight) {
        return;
    }
    for (int i = 0; i < (turns & 3); ++i) {
        const int8_t dx = offset[0];
        offset[0] = static_cast<int8_t>(-offset[1]);
        offset[1] = dx;
    }
}

}  // namespace

void TileLightCell::Rotate(int turns) {
    TurnOffset(light1, turns);
    TurnOffset(light2, turns);
}

TileLightMap::TileLightMap() : mCells(static_cast<std::size_t>(kSide * kSide)) {}
