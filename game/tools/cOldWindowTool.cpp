/*
 * Turns a press or drag over a tile into a new pattern on one of its walls. The press first takes
 * a snapshot in the record, then runs the drag step at once, so a plain click already sets a wall.
 * A drag step picks a side, rewrites the tile's walls in the layer, and announces the rooms and
 * tiles touched. The release hands a changed record to the undo manager and makes a new one, so
 * that no two gestures share a record.
 */
#include "game/tools/cOldWindowTool.h"

#include <cstdlib>

#include "game/tools/CursorPlacement.h"
#include "game/tools/OldWindowUndoable.h"
#include "game/tools/ToolOperations.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/RoomManager.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cRotatableWorld.h"
#include "view/tools/UndoManager.h"

namespace {

// The sides tried in turn when the tile has no wall on the side under the mouse, with the neighbour
// each one faces.
constexpr struct {
    int32_t side;
    int8_t dx;
    int8_t dy;
} kFallbackSides[4] = {
    {kWallSideXMinus, -1, 0}, {kWallSideYMinus, 0, -1}, {kWallSideYPlus, 0, 1}, {kWallSideXPlus, 1, 0}};

constexpr int32_t kPatternSlots = 6;

}  // namespace

cOldWindowTool::cOldWindowTool() {
    NewRecord();
}

cOldWindowTool::~cOldWindowTool() {
    if (mRecord != nullptr)
        mRecord->Release();
}

void cOldWindowTool::NewRecord() {
    // Null only on the constructor's call; later the tool drops its own reference here before
    // taking one on the new record.
    if (mRecord != nullptr)
        mRecord->Release();
    mRecord = new OldWindowUndoable(this);
    mRecord->AddReference();
}

int32_t cOldWindowTool::SideUnderPoint(int32_t fx, int32_t fy) {
    // The nearer fx is to the middle, the deeper the upper and lower wedges reach: at fx 8 (d = 0)
    // any fy below 8 is side 2, at fx 2 (d = 6) only fy below 2. Points on the diagonals go to the
    // left or right side.
    const int32_t d = std::abs(8 - fx);
    if (fy < 8 - d)
        return kWallSideYMinus;
    if (fy > d + 8)
        return kWallSideYPlus;
    const int32_t e = std::abs(8 - fy);
    if (fx <= 8 - e)
        return kWallSideXMinus;
    if (fx >= d + 8)
        return kWallSideXPlus;
    return 0;
}

void cOldWindowTool::MouseMove(int32_t v, int32_t h, int16_t, const ToolEvent& event) {
    const WorldPoint point = DrawnPointUnder(v, h, event);
    gToolDragStart = point;
    gToolDragLast = point;
}

void cOldWindowTool::MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {
    mRecord->Snapshot();
    MouseMove(v, h, object, event);
    MouseDrag(v, h, object, event);
}

void cOldWindowTool::MouseDrag(int32_t v, int32_t h, int16_t, const ToolEvent& event) {
    const WorldPoint point = DrawnPointUnder(v, h, event);
    gToolDragLast = point;
    cRotatableWorld* world = ToolWorld();
    if (world == nullptr)
        return;
    const CTilePt tile = point.Tile();
    // A point that lies in no side's region changes nothing rather than falling back to some wall (the
    // regions as drawn cover the whole tile, the middle going to side 1, but the rule stands).
    const int32_t under = SideUnderPoint(point.h & 15, point.v & 15);
    if (under == 0)
        return;
    TileWalls walls = world->GetViewTileWalls(tile);
    int32_t side = 0;
    CTilePt neighbour;
    if ((walls.flags & static_cast<uint32_t>(under)) != 0) {
        side = under;
        neighbour = OffsetBySide(side, tile);
    } else {
        // The first wall in table order wins: with the mouse towards side 4 and walls on 2 and 8
        // only, side 2 is taken and the neighbour lies at y - 1.
        for (const auto& fallback : kFallbackSides) {
            if ((walls.flags & static_cast<uint32_t>(fallback.side)) != 0) {
                side = fallback.side;
                neighbour = CTilePt(tile.x + fallback.dx, tile.y + fallback.dy, tile.level);
                break;
            }
        }
    }
    if (side == 0)
        return;
    for (int32_t slot = 0; slot < kPatternSlots; ++slot) {
        if ((WallSideMask(slot) & side) != 0)
            walls.patterns[slot] = mPattern;
    }
    world->SetViewTileWalls(tile, walls);
    const uint8_t room = world->GetRoomAt(tile);
    const uint8_t other = world->GetRoomAt(neighbour);
    if (room < kRoomsSharedTile)
        Commander::Broadcast(kCmdRoomDirty, room);
    // A wall inside one room has that room on both sides, which is then told once.
    if (other != room && other < kRoomsSharedTile)
        Commander::Broadcast(kCmdRoomDirty, other);
    InvalidateTile(tile);
    InvalidateTile(neighbour);
    mRecord->MarkChanged();
}

void cOldWindowTool::MouseUp(int32_t, int32_t, int16_t, const ToolEvent&) {
    if (mRecord->HasChanges()) {
        if (UndoManager* undo = UndoManager::GetCurrent())
            undo->Add(mRecord);
    }
    NewRecord();
}
