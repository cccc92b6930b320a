/*
 * Holds a copy of the altitude and grass layers in world orientation and trades it with the world
 * on undo and redo. Capture comes before the edit and resets the cost; ComputeCost comes after it
 * and must run before an undo that is to give money back, since undo and redo reuse the stored
 * sum. A world of another size is neither copied, swapped nor priced.
 */
#include "game/tools/TerrainUndoable.h"

#include <cstdlib>

#include "game/tools/EditedWorld.h"
#include "game/tools/TerrainCorners.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/cRotatableWorld.h"
#include "view/tools/cTool.h"

namespace {

constexpr int32_t kSize = TerrainLayers::kSize;

size_t At(int32_t x, int32_t y) {
    return static_cast<size_t>(x * kSize + y);
}

// The height of corner (x, y), 0..64 each way, from a grid of cells: the low corner of its own tile, or
// for the far row and column the matching corner of the last tile.
template <typename CellAt>
int32_t CornerOf(const CellAt& cell, int32_t x, int32_t y) {
    const int32_t tx = x < kSize ? x : kSize - 1;
    const int32_t ty = y < kSize ? y : kSize - 1;
    int32_t byte = 1;
    // A cell packs four corner heights, one per byte. Corner (64, 10) has no tile of its own, so
    // it is read from tile (63, 10), byte 2, which is bits 16 to 23.
    if (x == kSize && y == kSize)
        byte = 3;
    else if (x == kSize)
        byte = 2;
    else if (y == kSize)
        byte = 0;
    return static_cast<int32_t>((cell(tx, ty) >> (8 * byte)) & 0xFF);
}

}  // namespace

void TerrainLayers::CopyFrom(cRotatableWorld& world) {
    if (world.GetSize() != kSize)
        return;
    for (int32_t x = 0; x < kSize; ++x) {
        for (int32_t y = 0; y < kSize; ++y) {
            altitude[At(x, y)] = world.Altitude().GetCell(x, y);
            grass[At(x, y)] = *world.Grass().Cell(x, y);
        }
    }
}

bool TerrainLayers::SwapWith(cRotatableWorld& world) {
    if (world.GetSize() != kSize)
        return false;
    bool changed = false;
    for (int32_t x = 0; x < kSize; ++x) {
        for (int32_t y = 0; y < kSize; ++y) {
            const size_t i = At(x, y);
            bool tileChanged = false;
            const uint32_t cell = world.Altitude().GetCell(x, y);
            // Only differing values are exchanged, and the old one goes into the copy, so a second
            // call restores the first state.
            if (cell != altitude[i]) {
                world.Altitude().SetCell(x, y, altitude[i]);
                altitude[i] = cell;
                tileChanged = true;
            }
            uint8_t* grassCell = world.Grass().Cell(x, y);
            if (*grassCell != grass[i]) {
                const uint8_t value = *grassCell;
                *grassCell = grass[i];
                grass[i] = value;
                tileChanged = true;
            }
            if (!tileChanged)
                continue;
            changed = true;
            // The cell's own corner is shared with the tiles one step lower in x and y, so these
            // are redrawn too. Tiles are turned to the view first, because the layers are indexed
            // in world orientation.
            for (int32_t dy = -1; dy <= 0; ++dy) {
                for (int32_t dx = -1; dx <= 0; ++dx) {
                    if (IsGridTile(x + dx, y + dy)) {
                        const CTilePt view = world.WorldToView(CTilePt(x + dx, y + dy));
                        InvalidateGridTile(view.x, view.y);
                    }
                }
            }
        }
    }
    return changed;
}

int32_t SumCornerDifferences(cRotatableWorld& world, const TerrainLayers& layers) {
    if (world.GetSize() != kSize)
        return 0;
    const auto now = [&world](int32_t x, int32_t y) { return world.Altitude().GetCell(x, y); };
    const auto before = [&layers](int32_t x, int32_t y) { return layers.altitude[At(x, y)]; };
    int32_t sum = 0;
    // The bounds are inclusive because 64 tiles in a row have 65 corners.
    for (int32_t x = 0; x <= kSize; ++x) {
        for (int32_t y = 0; y <= kSize; ++y)
            sum += std::abs(CornerOf(now, x, y) - CornerOf(before, x, y));
    }
    return sum;
}

void TerrainUndoable::Capture() {
    if (cRotatableWorld* world = GetEditedWorld())
        mLayers.CopyFrom(*world);
    mCost = 0;
}

int32_t TerrainUndoable::ComputeCost() {
    cRotatableWorld* world = GetEditedWorld();
    // Every corner counted once, the far row and column included.
    mCost = world != nullptr ? SumCornerDifferences(*world, mLayers) / 4 : 0;
    return mCost;
}

void TerrainUndoable::Swap() {
    if (cRotatableWorld* world = GetEditedWorld())
        mLayers.SwapWith(*world);
    // Sent after the exchange, so listeners find the swapped terrain in place.
    Commander::Broadcast(kCmdWorldChanged, 0);
}

int32_t TerrainUndoable::UndoIt() {
    Swap();
    if (mTool != nullptr) {
        mTool->RemovePendingCost(mCost);
        // In the new state only the pending amount changes; past it, the refund is committed at
        // once.
        if (GetState() != kUndoableNew)
            mTool->CommitCost();
    }
    return 0;
}

int32_t TerrainUndoable::RedoIt() {
    Swap();
    if (mTool != nullptr) {
        mTool->AddPendingCost(mCost);
        if (GetState() != kUndoableNew)
            mTool->CommitCost();
    }
    return 0;
}
