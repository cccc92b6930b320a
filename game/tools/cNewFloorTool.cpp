#include "game/tools/cNewFloorTool.h"

#include "game/tools/EditedWorld.h"
#include "game/tools/FloorPrices.h"
#include "game/tools/FloorUndoable.h"
#include "game/tools/ModifierKeyReplay.h"
#include "game/tools/PointedWallFace.h"
#include "game/tools/ToolCursorIds.h"
#include "game/tools/ToolOperations.h"
#include "host/VirtualKeys.h"
#include "sim/world/Room.h"
#include "sim/world/RoomManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/tools/ToolCursor.h"
#include "view/tools/UndoManager.h"

namespace {

// The rooms layer's value of a tile split by a diagonal wall, and the first value that names no room.
constexpr uint8_t kSplitRoom = 253;
constexpr uint8_t kOutsideRoom = 0;

int32_t ModeOf(const ToolEvent& event) {
    return GetFloorModifierMode((event.modifiers & ToolEvent::kShift) != 0,
                                (event.modifiers & ToolEvent::kControl) != 0);
}

bool IsOnPlot(int32_t v, int32_t h) {
    return !IsOutsideLot(h >> 4, v >> 4);
}

int32_t Distance2(const CTilePt& a, const CTilePt& b) {
    const int32_t dx = a.x - b.x;
    const int32_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Which half of a split tile a point lies in: the first half's floor is kept in the walls record's
// side-1 pattern, the second's in its side-1 wallpaper.
bool IsSecondHalf(uint32_t sides, int32_t v, int32_t h) {
    const int32_t quadrant = GetTileQuadrant(v, h);
    // Diagonal 16 runs across the screen: its halves are the upper and the lower; diagonal 32 runs down
    // the screen: its halves are the left and the right.
    if ((sides & kWallDiagonal16) != 0)
        return (quadrant & 1) != 0;
    return (quadrant & 2) != 0;
}

}  // namespace

int32_t GetTileQuadrant(int32_t v, int32_t h) {
    // The screen shows h - v across and h + v downward.
    const int32_t fh = h & 15;
    const int32_t fv = v & 15;
    return (fh > fv ? 2 : 0) | (fh + fv >= 16 ? 1 : 0);
}

cNewFloorTool::cNewFloorTool(UndoManager* undo) : mUndo(undo), mRecord(new FloorUndoable(this, nullptr)) {
    mRecord->AddReference();
}

cNewFloorTool::~cNewFloorTool() {
    mRecord->Release();
}

void cNewFloorTool::Activate() {
    cTool::Activate();
    mIdle = true;
    SetToolCursor(kToolCursorDefault);
}

void cNewFloorTool::Deactivate() {
    if (mHoverPreview)
        mRecord->Clear();
    mHoverPreview = false;
    SetToolCursor(kToolCursorDefault);
}

void cNewFloorTool::SetModeCursor(int32_t mode) {
    const bool removing = mode == kFloorModeRemove || mode == kFloorModeClearRoom;
    SetToolCursor(removing ? kToolCursorErase : kToolCursorDefault);
}

bool cNewFloorTool::PaintTile(int32_t v, int32_t h, uint8_t floor, bool preview) {
    cRotatableWorld* world = GetEditedWorld();
    if (world == nullptr)
        return false;
    mRecord->Bind(world);
    const CTilePt tile(h >> 4, v >> 4);
    const uint8_t old = world->GetFloorAt(tile);
    TileWalls walls = world->GetViewTileWalls(tile);
    if ((walls.flags & (kWallDiagonal16 | kWallDiagonal32)) != 0) {
        const bool second = IsSecondHalf(walls.flags, v, h);
        int32_t& mine = second ? walls.wallpapers[0] : walls.patterns[0];
        int32_t& other = second ? walls.patterns[0] : walls.wallpapers[0];
        if (mine == floor)
            return true;
        const int32_t cost = HalfFloorPrice(floor);
        if (cost < 0) {
            // A floor id the prices do not know is refused, not laid for free.
            if (!preview)
                PlayDeniedSound();
            return false;
        }
        if (!CanAfford(cost))
            return false;
        mRecord->RecordWalls(tile, old, walls, cost);
        mine = floor;
        // A tile that had one floor keeps it on the other half.
        if (old != kSplitTileFloor)
            other = old;
        world->SetViewTileWalls(tile, walls);
        world->SetFloorAt(tile, floor != 0 || other != 0 ? kSplitTileFloor : 0);
        InvalidateTile(tile);
        AddPendingCost(cost);
        return true;
    }
    if (old == floor)
        return true;
    const int32_t cost = FloorPrice(floor);
    if (cost < 0) {
        if (!preview)
            PlayDeniedSound();
        return false;
    }
    if (!CanAfford(cost)) {
        mOverBudget = true;
        return false;
    }
    mOverBudget = false;
    if (world->IsFlatTile(tile)) {
        mRecord->RecordFloor(tile, old, cost);
        world->SetFloorAt(tile, floor);
        InvalidateTile(tile);
        AddPendingCost(cost);
    } else if (!preview) {
        PlayDeniedSound();
    }
    return true;
}

bool cNewFloorTool::PaintRect(const CTilePt& a, const CTilePt& b, uint8_t floor) {
    const int32_t x0 = a.x < b.x ? a.x : b.x;
    const int32_t x1 = a.x < b.x ? b.x : a.x;
    const int32_t y0 = a.y < b.y ? a.y : b.y;
    const int32_t y1 = a.y < b.y ? b.y : a.y;
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) {
            const WorldPoint centre = TileCenterToWorld(CTilePt(x, y));
            if (!PaintTile(centre.v, centre.h, floor, false))
                return false;
        }
    }
    return true;
}

bool cNewFloorTool::PaintRoom(int32_t v, int32_t h, uint8_t floor) {
    cRotatableWorld* world = GetEditedWorld();
    if (world == nullptr || world->GetRoomManager() == nullptr)
        return false;
    const CTilePt tile(h >> 4, v >> 4);
    int32_t room = world->GetRoomAt(tile);
    if (room == kSplitRoom) {
        // The room of the half under the mouse, read from the neighbour beside that half.
        const uint32_t sides = world->GetViewTileWalls(tile).flags;
        const bool second = IsSecondHalf(sides, v, h);
        const int32_t dy = (sides & kWallDiagonal16) != 0 ? (second ? 1 : -1) : (second ? -1 : 1);
        room = world->GetRoomAt(CTilePt(tile.x, tile.y + dy));
    }
    Room* found = room != kOutsideRoom && room < kSplitRoom
                      ? world->GetRoomManager()->GetRoom(static_cast<int16_t>(room))
                      : nullptr;
    if (found == nullptr) {
        PlayDeniedSound();
        return true;
    }
    auto roomAt = [world](int32_t x, int32_t y) { return static_cast<int32_t>(world->GetRoomAt(CTilePt(x, y))); };
    for (const CTilePt& worldTile : found->GetTiles()) {
        const CTilePt p = world->WorldToView(CTilePt(worldTile.x, worldTile.y));
        const WorldPoint centre = TileCenterToWorld(p);
        const uint32_t sides = world->HasWallsAt(p) ? world->GetViewTileWalls(p).flags : 0;
        // The points of a split tile's halves that belong to the room: both when the diagonal stands
        // inside the room (laying only one would leave half a tile of the room bare).
        WorldPoint points[2] = {centre, centre};
        int32_t count = 1;
        if ((sides & (kWallDiagonal16 | kWallDiagonal32)) != 0) {
            const bool diagonal16 = (sides & kWallDiagonal16) != 0;
            // The first half lies toward x-1 and y-1 (16) or x-1 and y+1 (32); the second opposite.
            const bool first = diagonal16 ? roomAt(p.x - 1, p.y) == room || roomAt(p.x, p.y - 1) == room
                                          : roomAt(p.x - 1, p.y) == room || roomAt(p.x, p.y + 1) == room;
            const bool second = diagonal16 ? roomAt(p.x + 1, p.y) == room || roomAt(p.x, p.y + 1) == room
                                           : roomAt(p.x + 1, p.y) == room || roomAt(p.x, p.y - 1) == room;
            const WorldPoint firstPoint =
                diagonal16 ? WorldPoint{centre.v & ~15, centre.h & ~15} : WorldPoint{centre.v | 15, centre.h & ~15};
            const WorldPoint secondPoint =
                diagonal16 ? WorldPoint{centre.v | 15, centre.h | 15} : WorldPoint{centre.v & ~15, centre.h | 15};
            count = 0;
            if (second)
                points[count++] = secondPoint;
            if (first)
                points[count++] = firstPoint;
            if (count == 0)
                points[count++] = diagonal16 ? firstPoint : centre;
        }
        for (int32_t i = 0; i < count; ++i) {
            if (!PaintTile(points[i].v, points[i].h, floor, false))
                return false;
        }
    }
    return true;
}

namespace {

// The floor tool works on the tile drawn under the mouse: its preview is laid where the player sees the
// pointer, never on the ground hidden behind a standing wall.
void UseDrawnPoint(int32_t& v, int32_t& h, const ToolEvent& event) {
    const WorldPoint drawn = ShownPointUnder(GetEditedWorld(), v, h, event);
    v = drawn.v;
    h = drawn.h;
}

}  // namespace

void cNewFloorTool::Preview(int32_t v, int32_t h) {
    bool laid = false;
    switch (mMode) {
        case kFloorModeLay:
            laid = PaintTile(v, h, mFloor, true);
            break;
        case kFloorModeRemove:
            laid = PaintTile(v, h, 0, true);
            break;
        case kFloorModeFillRoom:
            laid = PaintRoom(v, h, mFloor);
            break;
        default:
            laid = PaintRoom(v, h, 0);
            break;
    }
    mHoverPreview = laid;
    if (!laid)
        mRecord->Clear();
}

void cNewFloorTool::MouseMove(int32_t v, int32_t h, int16_t, const ToolEvent& event) {
    UseDrawnPoint(v, h, event);
    gToolDragStart = WorldPoint{v, h};
    mLastPoint = WorldPoint{v, h};
    mLastEvent = event;
    mRecord->Bind(GetEditedWorld());
    if (!IsOnPlot(v, h)) {
        mOverBudget = false;
        mRecord->Clear();
        mHoverPreview = false;
        (void)CommitCost();
        return;
    }
    mMode = ModeOf(event);
    SetModeCursor(mMode);
    mOverBudget = false;
    mRecord->Clear();
    Preview(v, h);
}

void cNewFloorTool::MouseDown(int32_t v, int32_t h, int16_t, const ToolEvent& event) {
    UseDrawnPoint(v, h, event);
    gToolDragStart = WorldPoint{v, h};
    // The drag the view delivers with the press must not be taken for a repeat of an older gesture's.
    gToolDragLast = WorldPoint{-16, -16};
    mIdle = false;
    if (!IsOnPlot(v, h))
        return;
    mLastPoint = WorldPoint{v, h};
    mLastEvent = event;
    mMode = ModeOf(event);
    SetModeCursor(mMode);
    mRecord->Clear();
    mHoverPreview = false;
}

void cNewFloorTool::MouseDrag(int32_t v, int32_t h, int16_t, const ToolEvent& event) {
    UseDrawnPoint(v, h, event);
    if (mIdle || !IsOnPlot(v, h))
        return;
    mLastPoint = WorldPoint{v, h};
    mLastEvent = event;
    const int32_t mode = ModeOf(event);
    if (mode != mMode) {
        mMode = mode;
        SetModeCursor(mode);
        mRecord->Clear();
        mOverBudget = false;
    }
    bool laid = false;
    if (mMode == kFloorModeLay || mMode == kFloorModeRemove) {
        const CTilePt start = gToolDragStart.Tile();
        const CTilePt last = gToolDragLast.Tile();
        const CTilePt now(h >> 4, v >> 4);
        // Dragging back toward the start shrinks the rectangle: it is laid again from nothing.
        if (Distance2(now, start) < Distance2(last, start))
            mRecord->Clear();
        gToolDragLast = WorldPoint{v, h};
        const uint8_t floor = mMode == kFloorModeLay ? mFloor : 0;
        laid = now == start ? PaintTile(v, h, floor, false) : PaintRect(start, now, floor);
    } else {
        gToolDragLast = WorldPoint{v, h};
        laid = PaintRoom(v, h, mMode == kFloorModeFillRoom ? mFloor : 0);
    }
    if (!laid)
        mRecord->Clear();
}

void cNewFloorTool::MouseUp(int32_t v, int32_t h, int16_t, const ToolEvent& event) {
    UseDrawnPoint(v, h, event);
    if (IsOnPlot(v, h) && mHoverPreview) {
        mRecord->Clear();
        mHoverPreview = false;
    }
    if (!mRecord->IsEmpty()) {
        if (mMode == kFloorModeRemove || mMode == kFloorModeClearRoom)
            PlayExplodeSound();
        if (mUndo != nullptr)
            mUndo->Add(mRecord);
        mRecord->Release();
        mRecord = new FloorUndoable(this, GetEditedWorld());
        mRecord->AddReference();
    }
    mIdle = true;
}

bool cNewFloorTool::KeyDown(uint32_t key, uint32_t) {
    return ReplayModifierKey(*this, key, true, mLastEvent, mLastPoint, mIdle);
}

bool cNewFloorTool::KeyUp(uint32_t key, uint32_t) {
    return ReplayModifierKey(*this, key, false, mLastEvent, mLastPoint, mIdle);
}

bool cNewFloorTool::CharTyped(uint32_t, uint32_t) {
    // The hover preview lies in the world unpaid: a key that saves or quits the game must not keep it.
    TakeBackPreview();
    return false;
}

void cNewFloorTool::TakeBackPreview() {
    if (mIdle && mHoverPreview) {
        mRecord->Clear();
        mHoverPreview = false;
    }
}
