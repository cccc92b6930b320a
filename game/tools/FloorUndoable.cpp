/*
 * Each touched tile has one entry holding whichever contents the world does not show at the
 * moment, so the same swap serves both directions. The record calls turn a view tile into a world
 * tile and go through Find, which makes the entry or adds to its cost; they must run before the
 * tile is edited. UndoIt and RedoIt have to alternate, since running either twice in a row would
 * swap the edit back in.
 */
#include "game/tools/FloorUndoable.h"

#include "game/tools/ToolOperations.h"
#include "sim/world/cRotatableWorld.h"
#include "view/tools/cTool.h"

FloorUndoable::FloorUndoable(cTool* tool, cRotatableWorld* world) : mTool(tool), mWorld(world) {}

void FloorUndoable::Bind(cRotatableWorld* world) {
    if (mRecords.empty())
        mWorld = world;
}

FloorUndoable::TileRecord& FloorUndoable::Find(const CTilePt& view, uint8_t oldFloor, int32_t cost, bool* made) {
    const CTilePt tile = mWorld->ViewToWorld(CTilePt(view.x, view.y));
    const int32_t size = mWorld->GetSize();
    if (mIndex.size() != static_cast<size_t>(size * size))
        mIndex.assign(static_cast<size_t>(size * size), 0);
    // With a world size of 64, tile (2, 3) uses slot 2 * 64 + 3 = 131. The first tile recorded
    // stores 1 there and is read back as mRecords[0].
    uint16_t& slot = mIndex[static_cast<size_t>(tile.x * size + tile.y)];
    *made = slot == 0;
    if (slot == 0) {
        TileRecord record;
        record.tile = tile;
        record.floor = oldFloor;
        mRecords.push_back(record);
        slot = static_cast<uint16_t>(mRecords.size());
    }
    TileRecord& record = mRecords[slot - 1u];
    // Costs of 10 and then -4 on one tile leave 6, while the floor byte stays the one noted first.
    if (!*made)
        record.cost += cost;
    else
        record.cost = cost;
    return record;
}

void FloorUndoable::RecordWalls(const CTilePt& view, uint8_t oldFloor, const TileWalls&, int32_t cost) {
    if (mWorld == nullptr || !mWorld->IsInGrid(mWorld->ViewToWorld(view).x, mWorld->ViewToWorld(view).y))
        return;
    bool made = false;
    TileRecord& record = Find(view, oldFloor, cost, &made);
    if (!record.hasWalls) {
        // The given record read back as the world stores it, so that a swap needs no turning.
        record.walls = mWorld->GetTileWalls(record.tile.x, record.tile.y);
        record.hasWalls = true;
    }
}

void FloorUndoable::RecordFloor(const CTilePt& view, uint8_t oldFloor, int32_t cost) {
    if (mWorld == nullptr || !mWorld->IsInGrid(mWorld->ViewToWorld(view).x, mWorld->ViewToWorld(view).y))
        return;
    bool made = false;
    (void)Find(view, oldFloor, cost, &made);
}

void FloorUndoable::SwapRecord(TileRecord& record) {
    Array2D& floors = mWorld->Floors(1);
    const uint8_t floor = *floors.Cell(record.tile.x, record.tile.y);
    *floors.Cell(record.tile.x, record.tile.y) = record.floor;
    record.floor = floor;
    if (record.hasWalls) {
        const TileWalls walls = mWorld->GetTileWalls(record.tile.x, record.tile.y);
        mWorld->SetTileWalls(record.tile.x, record.tile.y, record.walls);
        record.walls = walls;
    }
    InvalidateTile(mWorld->WorldToView(record.tile));
}

int32_t FloorUndoable::UndoIt() {
    if (mWorld != nullptr) {
        for (auto it = mRecords.rbegin(); it != mRecords.rend(); ++it) {
            SwapRecord(*it);
            if (mTool != nullptr)
                mTool->RemovePendingCost(it->cost);
        }
    }
    // A record still in the new state only adjusts the pending cost; past that state the change is
    // committed at once.
    if (mTool != nullptr && GetState() != kUndoableNew)
        (void)mTool->CommitCost();
    return 0;
}

int32_t FloorUndoable::RedoIt() {
    if (mWorld != nullptr) {
        for (TileRecord& record : mRecords) {
            SwapRecord(record);
            if (mTool != nullptr)
                mTool->AddPendingCost(record.cost);
        }
    }
    if (mTool != nullptr && GetState() != kUndoableNew)
        (void)mTool->CommitCost();
    return 0;
}

void FloorUndoable::Clear() {
    (void)UndoIt();
    const int32_t size = mWorld != nullptr ? mWorld->GetSize() : 0;
    // Zeroing just the slots the records name avoids a pass over the whole index. It must happen
    // before the records go, or Find would take a stale slot for an existing entry.
    for (const TileRecord& record : mRecords) {
        const size_t at = static_cast<size_t>(record.tile.x * size + record.tile.y);
        if (at < mIndex.size())
            mIndex[at] = 0;
    }
    mRecords.clear();
}
