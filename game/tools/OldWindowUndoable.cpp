/*
 * Keeps a flat byte copy of a walls layer and exchanges it with the live layer cell by cell, so
 * the copy holds the other state after each swap and undo and redo share one routine. Snapshot
 * must come before the first edit, and MarkChanged must follow it, because a new record not marked
 * as changed ignores both calls.
 */
#include "game/tools/OldWindowUndoable.h"

#include <algorithm>
#include <cstring>

#include "game/tools/CursorPlacement.h"
#include "game/tools/ToolOperations.h"
#include "resfile/base/Array2D.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/cRotatableWorld.h"
#include "view/tools/cTool.h"

void OldWindowUndoable::Snapshot() {
    snapshot_.clear();
    if (cRotatableWorld* world = ToolWorld()) {
        const Array2D& walls = world->Walls(1);
        const int32_t cell = walls.GetCellSize();
        // Cells lie row by row: with 64 columns and cells of 8 bytes, cell (2, 3) starts at byte
        // (2 * 64 + 3) * 8 = 1048.
        snapshot_.resize(static_cast<size_t>(walls.GetRows() * walls.GetColumns() * cell));
        for (int32_t x = 0; x < walls.GetRows(); ++x) {
            for (int32_t y = 0; y < walls.GetColumns(); ++y)
                std::memcpy(&snapshot_[static_cast<size_t>((x * walls.GetColumns() + y) * cell)], walls.Cell(x, y),
                            static_cast<size_t>(cell));
        }
    }
    cost_ = 0;
    changed_ = 0;
}

void OldWindowUndoable::Swap() {
    if (GetState() == kUndoableNew && changed_ == 0)
        return;
    cRotatableWorld* world = ToolWorld();
    if (world == nullptr)
        return;
    Array2D& walls = world->Walls(1);
    const int32_t cell = walls.GetCellSize();
    // A copy taken without a world, or from a layer of another size, does not line up with the
    // live cells, so nothing is exchanged.
    if (snapshot_.size() != static_cast<size_t>(walls.GetRows() * walls.GetColumns() * cell))
        return;
    for (int32_t x = 0; x < walls.GetRows(); ++x) {
        for (int32_t y = 0; y < walls.GetColumns(); ++y) {
            uint8_t* stored = &snapshot_[static_cast<size_t>((x * walls.GetColumns() + y) * cell)];
            uint8_t* live = walls.Cell(x, y);
            if (std::memcmp(stored, live, static_cast<size_t>(cell)) == 0)
                continue;
            std::swap_ranges(stored, stored + cell, live);
            InvalidateTile(world->WorldToView(CTilePt(x, y, 1)));
        }
    }
}

int32_t OldWindowUndoable::UndoIt() {
    if (GetState() == kUndoableNew && changed_ == 0)
        return 0;
    Swap();
    if (tool_ != nullptr)
        tool_->RemovePendingCost(cost_);
    // Rooms are recomputed only once the record has left the new state; a gesture still in
    // progress skips that broadcast.
    if (GetState() != kUndoableNew)
        Commander::Broadcast(kCmdComputeRooms, 0);
    return 0;
}

int32_t OldWindowUndoable::RedoIt() {
    if (GetState() == kUndoableNew && changed_ == 0)
        return 0;
    Swap();
    if (tool_ != nullptr)
        tool_->AddPendingCost(cost_);
    if (GetState() != kUndoableNew)
        Commander::Broadcast(kCmdComputeRooms, 0);
    return 0;
}
