/*
 * Puts wallpaper on wall faces or strips it, keeping the faces touched in a WallpaperUndoable
 * record. Locate turns a mouse point into a tile and a wall side, and also refreshes the mode, the
 * cursor and the last event. Hovering clears the record before each new preview, while a drag lets
 * faces gather in it until the release passes it to the undo manager. With Shift, PaintRoom covers
 * the walls of a whole room instead of one face. mIdle tells a hover from a gesture: it is 0 from
 * press to release.
 */
#include "game/tools/cNewWallpaperTool.h"

#include "game/tools/EditedWorld.h"
#include "game/tools/FloorPrices.h"
#include "game/tools/ModifierKeyReplay.h"
#include "game/tools/PointedWallFace.h"
#include "game/tools/TerrainCorners.h"
#include "game/tools/ToolCursorIds.h"
#include "game/tools/ToolOperations.h"
#include "game/tools/WallpaperUndoable.h"
#include "host/VirtualKeys.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXCursorObject.h"
#include "sim/object/cXObject.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/Room.h"
#include "sim/world/RoomManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"
#include "view/tools/ToolCursor.h"
#include "view/tools/UndoManager.h"

namespace {

// The cursor object's marker for wallpaper.
constexpr int16_t kWallpaperMarker = 2;
// The rooms-layer value of a tile a diagonal wall splits between two rooms.
constexpr int32_t kSplitTileRoom = 253;
// The parameter that selects the first wallpaper.
constexpr int32_t kFirstWallpaperParameter = 254;

// Wallpaper reads the modifier keys as floors do: Ctrl strips, Shift works on the room.
int32_t ModeOf(const ToolEvent& event) {
    return GetFloorModifierMode((event.modifiers & ToolEvent::kShift) != 0,
                                (event.modifiers & ToolEvent::kControl) != 0);
}

bool WorksOnRoom(int32_t mode) {
    return mode == kFloorModeFillRoom || mode == kFloorModeClearRoom;
}

bool Strips(int32_t mode) {
    return mode == kFloorModeRemove || mode == kFloorModeClearRoom;
}

int32_t RoomAt(const cRotatableWorld& world, int32_t x, int32_t y) {
    return world.GetRoomAt(CTilePt(x, y));
}

}  // namespace

cNewWallpaperTool::cNewWallpaperTool(UndoManager* undo) : mUndo(undo) {
    NewRecord();
}

cNewWallpaperTool::~cNewWallpaperTool() {
    if (mRecord != nullptr)
        mRecord->Release();
}

void cNewWallpaperTool::NewRecord() {
    if (mRecord != nullptr)
        mRecord->Release();
    // The new record starts with the current wallpaper, so the choice carries over from one
    // gesture to the next.
    mRecord = new WallpaperUndoable(this, mWallpaper);
    mRecord->AddReference();
}

void cNewWallpaperTool::SetParameter(int32_t parameter) {
    // Parameters count from 0 and wallpapers from 1, so 9 selects wallpaper 10. The special
    // parameter 254 selects 1, where adding one would give 255.
    mWallpaper = parameter == kFirstWallpaperParameter ? 1 : parameter + 1;
    // The record took its wallpaper when it was made, so it must be told of a later choice.
    mRecord->SetWallpaper(mWallpaper);
}

void cNewWallpaperTool::ClearParameter() {
    mWallpaper = 1;
    mRecord->SetWallpaper(mWallpaper);
}

void cNewWallpaperTool::Activate() {
    cTool::Activate();
    ObjectModule* module = GetToolObjectModule();
    if (mCursorObject == 0 && module != nullptr) {
        ObjectDefinition* definition =
            ObjectDefinitionRegistry::FindByTypeAndName(cXCursorObject::kDefinitionType, "Wall Cursor");
        if (definition != nullptr)
            mCursorObject = module->BuyObject(nullptr, definition);
    }
    SetModeCursor(mMode);
    // Ends a gesture left open before, so that a drag needs a new press first.
    mIdle = 1;
}

void cNewWallpaperTool::Deactivate() {
    // A preview left on the walls would stay there unpaid.
    mRecord->Clear();
    ObjectModule* module = GetToolObjectModule();
    if (mCursorObject != 0 && module != nullptr)
        (void)module->DeleteObject(mCursorObject);
    mCursorObject = 0;
}

void cNewWallpaperTool::SetModeCursor(int32_t mode) {
    if (cXObject* cursor = GetObjectById(mCursorObject))
        cursor->SetData(0, kWallpaperMarker);
    SetToolCursor(Strips(mode) ? kToolCursorErase : kToolCursorDefault);
}

// Chooses a side from the tile's walls when the mouse points at no face directly. Straight walls
// win over the diagonal, and 0 means that there is nothing to paper.
int32_t cNewWallpaperTool::PickWallSide(const CTilePt& tile, int32_t screenH) const {
    cRotatableWorld* world = GetEditedWorld();
    if (world == nullptr || !IsPlayableTile(tile.x, tile.y))
        return 0;
    const uint32_t flags = world->GetViewTileWalls(tile).flags;
    const bool hasX = (flags & kWallSideXMinus) != 0;
    const bool hasY = (flags & kWallSideYMinus) != 0;
    if (hasX && hasY) {
        int32_t x = 0;
        int32_t y = 0;
        if (const HouseViewer* viewer = HouseViewer::GetCurrent())
            viewer->WorldToScreen(x, y, tile.x, tile.y);
        // Two walls meet at the tile's top corner, and the mouse picks the one on its side of it:
        // with the corner drawn at 400, a mouse at 410 takes the y-minus wall and one at 390 the
        // x-minus wall.
        return screenH > x ? kWallSideYMinus : kWallSideXMinus;
    }
    if (hasY)
        return kWallSideYMinus;
    if (hasX)
        return kWallSideXMinus;
    return (flags & kWallDiagonal16) != 0 ? kWallDiagonal16 : 0;
}

void cNewWallpaperTool::PlaceCursor(const CTilePt& tile, int32_t side) {
    cRotatableWorld* world = GetEditedWorld();
    cXObject* cursor = GetObjectById(mCursorObject);
    if (world == nullptr || cursor == nullptr)
        return;
    // Starts at the tile's centre, where the cursor stays for the diagonal or for no side. A
    // straight side pulls one coordinate to just inside its edge: any h from 80 to 95 becomes 81.
    WorldPoint point = TileCenterToWorld(tile);
    if (side == kWallSideXMinus) {
        point.h = (point.h & ~15) | 1;
    } else if (side == kWallSideYMinus) {
        point.v = (point.v & ~15) | 1;
    } else if (side != 0 && side != kWallDiagonal16) {
        point.v &= ~15;
        point.h &= ~15;
    }
    // Sides are named in view orientation, so the point is turned to world orientation only after
    // it has been shifted to the edge.
    world->ViewPointToWorld(point);
    if (cursor->CanPlaceAt(point, nullptr, 0))
        (void)cursor->MoveTo(point, nullptr, 0);
}

// Returns false only when the funds run out; with no side, world or room it paints nothing and
// returns true. Faces applied before the refusal stay in the record, so the caller has to clear
// it.
bool cNewWallpaperTool::PaintRoom(const CTilePt& tile, int32_t side, const ToolEvent& event, int32_t mode) {
    cRotatableWorld* world = GetEditedWorld();
    if (side == 0 || world == nullptr)
        return true;
    const int32_t x = tile.x;
    const int32_t y = tile.y;
    int32_t room = RoomAt(*world, x, y);
    // This value marks a split tile and names neither of its rooms, so the room is read from a
    // neighbouring tile.
    if (room == kSplitTileRoom) {
        if ((world->GetViewTileWalls(tile).flags & kWallDiagonal32) != 0) {
            int32_t sx = 0;
            int32_t sy = 0;
            if (const HouseViewer* viewer = HouseViewer::GetCurrent())
                viewer->WorldToScreen(sx, sy, x, y);
            // The half toward y - 1 lies right of the tile's top corner on the screen.
            room = RoomAt(*world, x, event.H() > sx ? y - 1 : y + 1);
        } else {
            room = RoomAt(*world, x, y + 1);
        }
    }
    RoomManager* rooms = world->GetRoomManager();
    Room* r = rooms != nullptr ? rooms->GetRoom(static_cast<int16_t>(room)) : nullptr;
    if (r == nullptr)
        return true;
    for (const CTilePt& worldTile : r->GetTiles()) {
        // The room lists its tiles in world orientation, while the wall and face calls below work
        // on view tiles.
        const CTilePt p = world->WorldToView(worldTile);
        if (!world->HasWallsAt(p))
            continue;
        const uint32_t flags = world->GetViewTileWalls(p).flags;
        for (int32_t bit = 1; bit <= kWallDiagonal32; bit <<= 1) {
            if ((flags & static_cast<uint32_t>(bit)) == 0)
                continue;
            // A diagonal wall has a face on each side, and the variant picks the one toward this
            // room by finding which neighbours belong to it. For kWallDiagonal16, the room at x +
            // 1 or y + 1 gives 4, and at x - 1 or y - 1 gives 2. Straight walls keep 0.
            int32_t variant = 0;
            if (bit == kWallDiagonal16) {
                if (RoomAt(*world, p.x + 1, p.y) == room || RoomAt(*world, p.x, p.y + 1) == room)
                    variant = 4;
                else if (RoomAt(*world, p.x - 1, p.y) == room || RoomAt(*world, p.x, p.y - 1) == room)
                    variant = 2;
            } else if (bit == kWallDiagonal32) {
                if (RoomAt(*world, p.x - 1, p.y) == room || RoomAt(*world, p.x, p.y + 1) == room)
                    variant = 1;
                else if (RoomAt(*world, p.x, p.y - 1) == room || RoomAt(*world, p.x + 1, p.y) == room)
                    variant = 3;
            }
            // A face refused for another reason is passed over and the rest of the room goes on;
            // only lack of funds stops the work.
            if (mRecord->CanApply(p, mode, bit, variant))
                mRecord->Apply(p, mode, bit, variant);
            else if (mRecord->IsOverBudget())
                return false;
        }
    }
    return true;
}

// Must run before a caller reads mMode, which it sets from the event's modifier keys. It fills in
// the tile, moves the cursor object there and returns the side, or 0 when there is no face.
int32_t cNewWallpaperTool::Locate(int32_t v, int32_t h, const ToolEvent& event, CTilePt& tile) {
    mLastPoint = WorldPoint{v, h};
    mLastEvent = event;
    mMode = ModeOf(event);
    SetModeCursor(mMode);
    // The ground tile under the mouse: h 83 and v 40 give tile 5, 2.
    tile = CTilePt(h >> 4, v >> 4);
    if (const cRotatableWorld* world = GetEditedWorld()) {
        const WallFace face = PointedWallFace(*world, event);
        if (face.side != 0) {
            // A wall rises on the screen above the ground, so the face pointed at can belong to
            // another tile than the ground under the mouse.
            tile = face.tile;
            PlaceCursor(tile, face.side);
            return face.side;
        }
    }
    if (!IsPlayableTile(h >> 4, v >> 4))
        return 0;
    const int32_t side = PickWallSide(tile, event.H());
    PlaceCursor(tile, side);
    return side;
}

void cNewWallpaperTool::MouseMove(int32_t v, int32_t h, int16_t, const ToolEvent& event) {
    if (!IsPlayableTile(h >> 4, v >> 4)) {
        // Off the plot the preview goes, as it does over a tile without a face.
        if (mRecord->GetCount() > 0)
            mRecord->Clear();
        return;
    }
    gToolDragStart = WorldPoint{v, h};
    CTilePt tile;
    const int32_t side = Locate(v, h, event, tile);
    // The old preview goes first, or the faces of every tile passed would pile up in the record.
    mRecord->Clear();
    if (WorksOnRoom(mMode)) {
        if (!PaintRoom(tile, side, event, mMode)) {
            // A room that cannot be paid for in full shows no preview at all. The flag is set
            // after clearing, so that IsOverBudget still reports the refusal.
            mRecord->Clear();
            mRecord->SetOverBudget(true);
        }
    } else if (mRecord->CanApply(tile, mMode, side, 0)) {
        mRecord->Apply(tile, mMode, side, 0);
    }
}

void cNewWallpaperTool::MouseDown(int32_t v, int32_t h, int16_t, const ToolEvent& event) {
    // The gesture opens even when this face is refused, so a drag can go on to paint others; the
    // wall tool stays idle in that case.
    mIdle = 0;
    CTilePt tile;
    const int32_t side = Locate(v, h, event, tile);
    if (side == 0)
        PlayDeniedSound();
    // Drops the hover preview, so the gesture's record holds only what the press and the drag
    // apply.
    mRecord->Clear();
    if (WorksOnRoom(mMode)) {
        if (!PaintRoom(tile, side, event, mMode)) {
            mRecord->Clear();
            mRecord->SetOverBudget(true);
            PlayDeniedSound();
            return;
        }
    } else if (!mRecord->CanApply(tile, mMode, side, 0)) {
        PlayDeniedSound();
        return;
    } else {
        mRecord->Apply(tile, mMode, side, 0);
    }
    if (Strips(mMode))
        PlayExplodeSound();
}

void cNewWallpaperTool::MouseDrag(int32_t v, int32_t h, int16_t, const ToolEvent& event) {
    if (mIdle != 0)
        return;
    // Compared before Locate overwrites mMode. A change of modifier takes back all that the
    // gesture has painted so far, so one record does not mix modes.
    if (ModeOf(event) != mMode) {
        mRecord->Clear();
        SetModeCursor(ModeOf(event));
    }
    gToolDragLast = WorldPoint{v, h};
    CTilePt tile;
    const int32_t side = Locate(v, h, event, tile);
    if (side == 0)
        PlayDeniedSound();
    // The record is not cleared between steps, so each face the mouse passes is added to the same
    // gesture.
    if (WorksOnRoom(mMode)) {
        if (!PaintRoom(tile, side, event, mMode)) {
            mRecord->Clear();
            mRecord->SetOverBudget(true);
        }
    } else if (!mRecord->CanApply(tile, mMode, side, 0)) {
        // Only lack of funds sounds here; a face refused for another reason is skipped and the
        // drag goes on.
        if (mRecord->IsOverBudget())
            PlayDeniedSound();
        return;
    } else {
        mRecord->Apply(tile, mMode, side, 0);
    }
    if (Strips(mMode))
        PlayExplodeSound();
}

void cNewWallpaperTool::MouseUp(int32_t v, int32_t h, int16_t, const ToolEvent& event) {
    if (mIdle != 0)
        return;
    CTilePt tile(h >> 4, v >> 4);
    // Catches a release on a face that no drag event reported. Room modes need no such step, as
    // the press and the drag have already covered the room.
    if (!WorksOnRoom(mMode) && IsPlayableTile(tile.x, tile.y)) {
        const int32_t side = Locate(v, h, event, tile);
        if (mRecord->CanApply(tile, mMode, side, 0))
            mRecord->Apply(tile, mMode, side, 0);
    }
    // A gesture that changed nothing leaves no undo step, and its empty record is used again.
    if (mRecord->GetCount() > 0) {
        if (mUndo != nullptr)
            mUndo->Add(mRecord);
        NewRecord();
    }
    Commander::Broadcast(kCmdComputeRooms, 0);
    mIdle = 1;
}

bool cNewWallpaperTool::KeyDown(uint32_t key, uint32_t) {
    // Locate stored this event and point, so a modifier key can change the preview while the mouse
    // rests.
    return ReplayModifierKey(*this, key, true, mLastEvent, mLastPoint, mIdle != 0);
}

bool cNewWallpaperTool::KeyUp(uint32_t key, uint32_t) {
    return ReplayModifierKey(*this, key, false, mLastEvent, mLastPoint, mIdle != 0);
}

void cNewWallpaperTool::TakeBackPreview() {
    // A gesture in progress is the user's to finish; only the hover preview goes.
    if (mIdle != 0 && mRecord->GetCount() > 0)
        mRecord->Clear();
}

bool cNewWallpaperTool::IsOverBudget() {
    // Needs no null test: the constructor makes a record, and NewRecord puts another in place
    // whenever it releases one.
    return mRecord->IsOverBudget();
}
