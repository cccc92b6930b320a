#include "game/tools/cLevelDirtTool.h"

#include <algorithm>

#include "game/tools/EditedWorld.h"
#include "game/tools/TerrainCorners.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/cRotatableWorld.h"
#include "view/tools/ToolCursor.h"

namespace {

int32_t SquaredDistance(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

}  // namespace

void cLevelDirtTool::Activate() {
    SetToolCursor(kCursor);
}

void cLevelDirtTool::MouseDown(int32_t v, int32_t h, int16_t, const ToolEvent&) {
    mIdle = 0;
    mOverBudget = 0;
    gToolDragStart = WorldPoint{v, h};
    gToolDragLast = WorldPoint{v, h};
    const int32_t x = h >> 4;
    const int32_t y = v >> 4;
    cRotatableWorld* world = GetEditedWorld();
    mAnchored = world != nullptr && IsGridTile(x, y);
    if (!mAnchored)
        return;
    CaptureRecord();
    mTarget = (world->GetAltitude(CTilePt(x, y)) >> 8 & 0xFF) * 0x01010101u;
}

void cLevelDirtTool::MouseDrag(int32_t v, int32_t h, int16_t, const ToolEvent&) {
    cRotatableWorld* world = GetEditedWorld();
    const int32_t nx = h >> 4;
    const int32_t ny = v >> 4;
    // A press off the grid gave no height to level to: the gesture levels nothing.
    if (mIdle != 0 || !mAnchored || world == nullptr || !IsGridTile(nx, ny))
        return;
    // An unaffordable gesture may have dropped its record (and put the ground back): a new one captures
    // the ground as it stands before anything more changes, so nothing is levelled unrecorded.
    if (mRecord == nullptr)
        CaptureRecord();
    const int32_t sx = gToolDragStart.h >> 4;
    const int32_t sy = gToolDragStart.v >> 4;
    const int32_t lx = gToolDragLast.h >> 4;
    const int32_t ly = gToolDragLast.v >> 4;
    if (SquaredDistance(nx, ny, sx, sy) < SquaredDistance(lx, ly, sx, sy)) {
        // Nearer the start: the ground goes back and the smaller rectangle is levelled anew.
        mRecord->UndoIt();
        CaptureRecord();
        mOverBudget = 0;
        for (int32_t x = std::min(nx, lx); x <= std::max(nx, lx); ++x) {
            for (int32_t y = std::min(ny, ly); y <= std::max(ny, ly); ++y)
                InvalidateGridTile(x, y);
        }
    } else if (mOverBudget != 0) {
        return;
    }
    gToolDragLast = WorldPoint{v, h};
    InvalidateAround(nx, ny);

    const int32_t minX = std::min(sx, nx);
    const int32_t maxX = std::max(sx, nx);
    const int32_t minY = std::min(sy, ny);
    const int32_t maxY = std::max(sy, ny);
    for (int32_t x = minX; x < maxX; ++x) {
        for (int32_t y = minY; y < maxY; ++y) {
            if (!IsPlayableTile(x, y) || !CanLevelTile(*world, x, y))
                continue;
            world->SetAltitude(CTilePt(x, y), mTarget);
            BareGrassAround(*world, x, y);
            InvalidateAround(x, y);
        }
    }
    // The slope rule runs in every direction from every corner of the rectangle, its far edges and the
    // corners of tiles left unlevelled inside it included: smoothing only outward from the near edges
    // leaves steps steeper than the rule allows along the far edges and beside buildings.
    for (int32_t x = minX; x <= maxX; ++x) {
        for (int32_t y = minY; y <= maxY; ++y) {
            if (IsPlayableTile(x, y))
                SmoothAround(x, y, -1);
        }
    }
    Commander::Broadcast(kCmdWorldChanged, 0);
    UpdateCost();
    PlayJackhammerSound();
}
