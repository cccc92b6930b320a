// The record of one floor gesture (or of the hover preview): per tile touched, the tile's floor byte
// and, for a tile split by a diagonal wall, its walls record from before the gesture, with what the
// gesture charged for it. Undo and redo swap the records with the world.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/world/CTilePt.h"
#include "sim/world/TileWalls.h"
#include "view/tools/Undoable.h"

class cRotatableWorld;
class cTool;

class FloorUndoable : public Undoable {
public:
    struct TileRecord {
        CTilePt tile;  // world orientation
        TileWalls walls;
        int32_t cost = 0;
        uint8_t floor = 0;
        bool hasWalls = false;
    };

    FloorUndoable(cTool* tool, cRotatableWorld* world);

    int32_t UndoIt() override;
    int32_t RedoIt() override;

    // The world the record edits; only while it is empty.
    void Bind(cRotatableWorld* world);
    // Notes a tile (view orientation) before its first edit in the gesture; a later edit adds its cost.
    void RecordWalls(const CTilePt& view, uint8_t oldFloor, const TileWalls& walls, int32_t cost);
    void RecordFloor(const CTilePt& view, uint8_t oldFloor, int32_t cost);
    // Puts the world back and forgets every tile.
    void Clear();

    bool IsEmpty() const { return mRecords.empty(); }
    const std::vector<TileRecord>& GetRecords() const { return mRecords; }

private:
    TileRecord& Find(const CTilePt& view, uint8_t oldFloor, int32_t cost, bool* made);
    void SwapRecord(TileRecord& record);

    cTool* mTool;
    cRotatableWorld* mWorld;
    std::vector<TileRecord> mRecords;
    // Record index + 1 per world tile, 0 for none: a drag re-lays thousands of tiles without searching.
    std::vector<uint16_t> mIndex;
};
