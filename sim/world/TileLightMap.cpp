/*
 * Records for each tile the offsets of up to two lamps near it. AddLightSource offers a lamp to
 * the square of cells around it, AddLight decides which slot of a cell takes it, and Rotate turns
 * the stored offsets with the view. An offset runs from the lamp to the tile, and 127 in its first
 * byte marks a free slot.
 */
#include "sim/world/TileLightMap.h"
#include "sim/world/SceneScale.h"

#include <cstddef>

namespace {

// One view quarter turn takes a tile offset (dx, dy) to (-dy, dx), as it takes tile (x, y) to
// (n-1-y, x).
void TurnOffset(int8_t* offset, int turns) {
    if (offset[0] == TileLightCell::kNoLight) {
        return;
    }
    for (int i = 0; i < turns; ++i) {
        const int8_t dx = offset[0];
        offset[0] = static_cast<int8_t>(-offset[1]);
        offset[1] = dx;
    }
}

}  // namespace

void TileLightCell::Rotate(int turns) {
    if (turns < 1 || turns > 3) {
        return;
    }
    TurnOffset(light1, turns);
    TurnOffset(light2, turns);
}

TileLightMap::TileLightMap() : mCells(static_cast<std::size_t>(kSide * kSide)) {}

void TileLightCell::AddLight(int dx, int dy) {
    auto squared = [](const int8_t* offset) { return offset[0] * offset[0] + offset[1] * offset[1]; };
    // Squared distances are enough for comparing; a light exactly as far as a stored one leaves
    // that one in place.
    const int distance = dx * dx + dy * dy;
    int8_t* slot = nullptr;
    if (light1[0] == kNoLight) {
        slot = light1;
    } else if (light2[0] == kNoLight) {
        slot = light2;
    } else if (distance < squared(light1)) {
        slot = light1;
    } else if (distance < squared(light2)) {
        slot = light2;
    }
    if (slot != nullptr) {
        slot[0] = static_cast<int8_t>(dx);
        slot[1] = static_cast<int8_t>(dy);
    }
}

int TileLightMap::AddLightSource(const CTilePt& tile) {
    // 12 / 3 + 0.5 truncates to 4, so a lamp reaches 9 x 9 tiles, less those outside the playable
    // area.
    const int reach = static_cast<int>(kLightSourceMax / kSceneUnitsPerTile + 0.5f);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int tx = tile.x + dx;
            const int ty = tile.y + dy;
            if (tx >= 1 && tx <= kSide - 2 && ty >= 1 && ty <= kSide - 2) {
                At(tx, ty).AddLight(dx, dy);
            }
        }
    }
    return reach;
}
