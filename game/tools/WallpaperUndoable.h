// The undo record of a wallpaper gesture: for each tile it touched, the tile's walls as they were before
// and what its faces cost. Undo and redo exchange the kept walls with the world's, refunding or charging
// the costs. The same record serves the hover preview, cleared at every move.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sim/world/CTilePt.h"
#include "sim/world/TileWalls.h"
#include "view/tools/Undoable.h"

class cTool;

class WallpaperUndoable : public Undoable {
public:
    struct TileRecord {
        CTilePt tile;  // world orientation
        TileWalls walls;
        int32_t cost = 0;
    };

    WallpaperUndoable(cTool* tool, int32_t wallpaper);

    // The wallpaper a mode applies: the record's in the papering modes, none in the stripping ones.
    int32_t WallpaperOfMode(int32_t mode) const;
    // Notes the tile (view orientation) before its first change, and adds the cost.
    void RecordTile(const CTilePt& view, int32_t cost);
    // Whether a face of the tile may take the mode's wallpaper: a face that is there, does not hold it
    // yet and can be paid for. An unaffordable face sets the over-budget flag; the other answers clear it,
    // except a missing face, which leaves it.
    bool CanApply(const CTilePt& view, int32_t mode, int32_t side, int32_t variant);
    // Papers the face with the mode's wallpaper, recorded and charged, unless it holds it already.
    void Apply(const CTilePt& view, int32_t mode, int32_t side, int32_t variant);
    // Puts back everything the record changed (refunding it) and empties it.
    void Clear();
    // Exchanges one tile record's walls with the world's.
    void SwapRecord(TileRecord& record);

    int32_t UndoIt() override;
    int32_t RedoIt() override;

    int32_t GetCount() const { return static_cast<int32_t>(mRecords.size()); }
    const std::vector<TileRecord>& GetRecords() const { return mRecords; }
    int32_t GetWallpaper() const { return mWallpaper; }
    void SetWallpaper(int32_t wallpaper) { mWallpaper = wallpaper; }
    bool IsOverBudget() const { return mOverBudget != 0; }
    void SetOverBudget(bool over) { mOverBudget = over ? 1 : 0; }

private:
    static constexpr int32_t kPlotTiles = 64;

    std::vector<TileRecord> mRecords;
    // The record of each world tile, -1 for none: at most one per tile.
    std::array<int16_t, kPlotTiles * kPlotTiles> mIndex;
    int32_t mWallpaper;
    cTool* mTool;
    uint8_t mOverBudget = 0;
};
