/*
 * Decides which terrain corners may be changed and writes their heights into the packed altitude
 * cells. A corner is addressed through the tile of the same coordinates and is shared with the
 * tiles one step lower in x and y, which is why several loops here run from -1 to 0.
 */
#include "game/tools/TerrainCorners.h"

#include "game/tools/ToolOperations.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// The grass value of bare ground.
constexpr uint8_t kBareGrass = 0x80;

}  // namespace

// Opposite directions differ by 2, so 0 pairs with 2 and 1 with 3; callers that index by direction
// depend on this order.
const CornerStep kCornerNeighbours[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

bool IsBuiltTile(const cRotatableWorld& world, int32_t x, int32_t y) {
    const CTilePt tile(x, y);
    return world.GetFloorAt(tile) != 0 || world.HasWallsAt(tile) || world.GetRoomAt(tile) != 0;
}

bool CanEditCorner(const cRotatableWorld& world, int32_t x, int32_t y) {
    // Tiles outside the playable area never block an edit: for corner (1, 1) only tile (1, 1) is
    // tested.
    for (int32_t dy = -1; dy <= 0; ++dy) {
        for (int32_t dx = -1; dx <= 0; ++dx) {
            if (IsPlayableTile(x + dx, y + dy) && IsBuiltTile(world, x + dx, y + dy))
                return false;
        }
    }
    return true;
}

bool CanLevelTile(const cRotatableWorld& world, int32_t x, int32_t y) {
    // Levelling a tile touches its four corners, and the tiles sharing those corners make up this
    // 3 x 3 block.
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            if (IsPlayableTile(x + dx, y + dy) && IsBuiltTile(world, x + dx, y + dy))
                return false;
        }
    }
    return true;
}

int32_t GetCornerHeight(const cRotatableWorld& world, int32_t x, int32_t y) {
    return static_cast<int32_t>((world.GetAltitude(CTilePt(x, y)) >> 8) & 0xFF);
}

void BareGrassAround(cRotatableWorld& world, int32_t x, int32_t y) {
    for (int32_t dy = -1; dy <= 0; ++dy) {
        for (int32_t dx = -1; dx <= 0; ++dx) {
            if (IsPlayableTile(x + dx, y + dy))
                world.SetGrassAt(CTilePt(x + dx, y + dy), kBareGrass);
        }
    }
}

void SetCornerHeight(cRotatableWorld& world, int32_t x, int32_t y, int32_t height) {
    if (!IsGridTile(x, y))
        return;
    const CTilePt tile(x, y);
    const uint32_t cell = world.GetAltitude(tile);
    // Only bits 8 to 15 change: height 5 written into 0x04030201 gives 0x04030501.
    world.SetAltitude(tile, (cell & ~0xFF00u) | (static_cast<uint32_t>(height & 0xFF) << 8));
    BareGrassAround(world, x, y);
}

void InvalidateGridTile(int32_t x, int32_t y) {
    if (IsGridTile(x, y))
        InvalidateTile(CTilePt(x, y, 0));
}

void InvalidateAround(int32_t x, int32_t y) {
    for (int32_t dy = -2; dy <= 2; ++dy) {
        for (int32_t dx = -2; dx <= 2; ++dx)
            InvalidateGridTile(x + dx, y + dy);
    }
}
