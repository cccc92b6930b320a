/*
 * Papers or strips single wall faces and keeps, for each tile touched, one record of its walls and
 * the summed cost of its faces. CanApply answers without changing a wall; Apply records the tile,
 * writes the new paper and charges for it, but checks neither the budget nor that the face exists,
 * so CanApply has to be asked first. Undo and redo share one exchange with the world. Callers pass
 * view tiles, while the records are keyed by world tile, so turning the view does not disturb
 * them.
 */
#include "game/tools/WallpaperUndoable.h"

#include "game/tools/EditedWorld.h"
#include "game/tools/ToolOperations.h"
#include "game/tools/WallpaperPrices.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/tools/cTool.h"

namespace {

// The stripping modes (Ctrl held) put bare wall on.
bool Strips(int32_t mode) {
    return mode == 1 || mode == 3;
}

// Only the papers changed: the runs over the tile read them again, not every run of the plot.
void RefreshWallpapers(cRotatableWorld& world, const CTilePt& tile) {
    if (WallManager* walls = world.GetWallManager())
        walls->RefreshWallpapersAt(tile);
}

}  // namespace

WallpaperUndoable::WallpaperUndoable(cTool* tool, int32_t wallpaper) : mWallpaper(wallpaper), mTool(tool) {
    // Zero is a valid record position, so an empty entry has to be -1.
    mIndex.fill(-1);
}

int32_t WallpaperUndoable::WallpaperOfMode(int32_t mode) const {
    return Strips(mode) ? 0 : mWallpaper;
}

void WallpaperUndoable::RecordTile(const CTilePt& view, int32_t cost) {
    cRotatableWorld* world = GetEditedWorld();
    if (world == nullptr)
        return;
    const CTilePt tile = world->ViewToWorld(view);
    if (!world->IsInGrid(tile.x, tile.y))
        return;
    // Row-major index: tile (3, 5) gives 3 * 64 + 5 = 197. There are at most 4096 records, so a
    // position fits in 16 bits.
    int16_t& index = mIndex[static_cast<size_t>(tile.x * kPlotTiles + tile.y)];
    // A later face of the same tile adds only its cost: two faces at 6 each leave one record with
    // cost 12. The kept walls stay those from before the first change, so one exchange takes back
    // both faces.
    if (index >= 0) {
        mRecords[static_cast<size_t>(index)].cost += cost;
        return;
    }
    index = static_cast<int16_t>(mRecords.size());
    mRecords.push_back(TileRecord{tile, world->GetTileWalls(tile.x, tile.y), cost});
}

bool WallpaperUndoable::CanApply(const CTilePt& view, int32_t mode, int32_t side, int32_t variant) {
    cRotatableWorld* world = GetEditedWorld();
    if (world == nullptr || side == 0)
        return false;
    const TileWalls walls = world->GetViewTileWalls(view);
    if ((walls.flags & static_cast<uint32_t>(side)) == 0)
        return false;
    const int32_t wallpaper = WallpaperOfMode(mode);
    if (walls.GetWallpaper(side, variant) == wallpaper) {
        mOverBudget = 0;
        return false;
    }
    if (mTool == nullptr || mTool->CanAfford(WallpaperPrice(wallpaper))) {
        mOverBudget = 0;
        return true;
    }
    mOverBudget = 1;
    return false;
}

void WallpaperUndoable::Apply(const CTilePt& view, int32_t mode, int32_t side, int32_t variant) {
    cRotatableWorld* world = GetEditedWorld();
    if (world == nullptr)
        return;
    TileWalls walls = world->GetViewTileWalls(view);
    const int32_t wallpaper = WallpaperOfMode(mode);
    if (walls.GetWallpaper(side, variant) == wallpaper)
        return;
    const int32_t cost = WallpaperPrice(wallpaper);
    // Must come before the walls are written, because the record copies what the world holds at
    // that moment.
    RecordTile(view, cost);
    walls.SetWallpaper(wallpaper, side, variant);
    world->SetViewTileWalls(view, walls);
    InvalidateTile(view);
    RefreshWallpapers(*world, world->ViewToWorld(view));
    if (mTool != nullptr)
        mTool->AddPendingCost(cost);
}

// The exchange is its own inverse: the record holds the old walls while the change stands and the
// new ones after an undo.
void WallpaperUndoable::SwapRecord(TileRecord& record) {
    cRotatableWorld* world = GetEditedWorld();
    if (world == nullptr)
        return;
    const TileWalls now = world->GetTileWalls(record.tile.x, record.tile.y);
    world->SetTileWalls(record.tile.x, record.tile.y, record.walls);
    InvalidateTile(world->WorldToView(record.tile));
    RefreshWallpapers(*world, record.tile);
    record.walls = now;
}

void WallpaperUndoable::Clear() {
    UndoIt();
    // Only the entries in use are reset, which needs the records, so they are emptied afterwards.
    for (const TileRecord& record : mRecords)
        mIndex[static_cast<size_t>(record.tile.x * kPlotTiles + record.tile.y)] = -1;
    mRecords.clear();
    mOverBudget = 0;
}

int32_t WallpaperUndoable::UndoIt() {
    for (auto record = mRecords.rbegin(); record != mRecords.rend(); ++record) {
        SwapRecord(*record);
        if (mTool != nullptr)
            mTool->RemovePendingCost(record->cost);
    }
    // While the record is new its costs are still pending and the removal alone cancels them; in
    // any other state the refund has to be committed.
    if (mTool != nullptr && GetState() != kUndoableNew)
        mTool->CommitCost();
    return 0;
}

int32_t WallpaperUndoable::RedoIt() {
    for (TileRecord& record : mRecords) {
        SwapRecord(record);
        if (mTool != nullptr)
            mTool->AddPendingCost(record.cost);
    }
    if (mTool != nullptr && GetState() != kUndoableNew)
        mTool->CommitCost();
    return 0;
}
