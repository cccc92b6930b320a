/*
 * Turns a drag between tile corners into a wall preview held by one WallUndoable record. A press
 * binds the record to the edited world and begins it at the snapped corner; each drag step takes
 * the preview back and extends it anew from that start, so no earlier step leaves walls behind.
 * The release either takes the walls back or passes the record to the undo manager and makes a
 * fresh one. mIdle links the three: drag and release do nothing unless a valid press came first. A
 * cursor object, bought on activation, follows the corner.
 */
#include "game/tools/cNewWallTool.h"

#include <cstdio>

#include "game/tools/EditedWorld.h"
#include "game/tools/ModifierKeyReplay.h"
#include "game/tools/ToolCursorIds.h"
#include "game/tools/ToolOperations.h"
#include "game/tools/WallGeometry.h"
#include "game/tools/WallUndoable.h"
#include "host/VirtualKeys.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXCursorObject.h"
#include "sim/object/cXObject.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"
#include "view/tools/ToolCursor.h"
#include "view/tools/UndoManager.h"

namespace {

// The cursor object's draw-group offset for each wall mode.
constexpr int16_t kMarkerOfMode[3] = {0, 1, 3};
// The tile size of the closest zoom, for a drag no view shows.
constexpr int32_t kFallbackTileWidth = 16 << 1;
constexpr int32_t kFallbackHalfTileHeight = 4 << 1;

int32_t ModeOf(const ToolEvent& event) {
    return GetModifierMode((event.modifiers & ToolEvent::kShift) != 0, (event.modifiers & ToolEvent::kControl) != 0);
}

// Points are in sixteenths of a tile, h running along x and v along y, so a snapped h of 80 gives
// x 5.
CTilePt SnappedCorner(int32_t v, int32_t h) {
    SnapToTileCorner(&v, &h);
    return CTilePt(h >> 4, v >> 4);
}

void RebuildWalls() {
    cRotatableWorld* world = GetEditedWorld();
    if (world != nullptr && world->GetWallManager() != nullptr)
        world->GetWallManager()->Rebuild();
}

}  // namespace

int32_t GetViewWallDragThreshold() {
    // The house view's own tile sizes at its zoom, not sizes counted from a zoom of 0: the threshold then
    // matches the tiles on the screen.
    const HouseViewer* viewer = HouseViewer::GetCurrent();
    if (viewer == nullptr)
        return WallDragThreshold(kFallbackTileWidth, kFallbackHalfTileHeight);
    return WallDragThreshold(viewer->GetTileWidth(), viewer->GetHalfTileHeight());
}

cNewWallTool::cNewWallTool(UndoManager* undo) : mUndo(undo) {
    NewRecord();
}

cNewWallTool::~cNewWallTool() {
    if (mRecord != nullptr)
        mRecord->Release();
}

// The tool holds one reference to its current record and gives it up here. A record already passed
// to the undo manager therefore lives on only through references held elsewhere.
void cNewWallTool::NewRecord() {
    if (mRecord != nullptr)
        mRecord->Release();
    mRecord = new WallUndoable(this, GetEditedWorld());
    mRecord->AddReference();
}

void cNewWallTool::Activate() {
    cTool::Activate();
    ObjectModule* module = GetToolObjectModule();
    if (mCursorObject == 0 && module != nullptr) {
        ObjectDefinition* definition =
            ObjectDefinitionRegistry::FindByTypeAndName(cXCursorObject::kDefinitionType, "Wall Cursor");
        if (definition != nullptr)
            mCursorObject = module->BuyObject(nullptr, definition);
    }
    // Comes after the purchase, so that a newly bought cursor object gets its marker too.
    SetMode(mMode);
}

void cNewWallTool::Deactivate() {
    ObjectModule* module = GetToolObjectModule();
    if (mCursorObject != 0 && module != nullptr)
        (void)module->DeleteObject(mCursorObject);
    mCursorObject = 0;
    // Without this reset MoveCursor would return early on the same corner and leave a newly bought
    // cursor object unplaced.
    mCursorTile = CTilePt();
}

void cNewWallTool::SetMode(int32_t mode) {
    if (cXObject* cursor = GetObjectById(mCursorObject))
        cursor->SetData(0, kMarkerOfMode[mode >= 0 && mode < 3 ? mode : 0]);
    SetToolCursor(mode == kWallModeErase ? kToolCursorErase : kToolCursorDefault);
}

void cNewWallTool::MoveCursor(const CTilePt& corner) {
    if (corner == mCursorTile)
        return;
    mCursorTile = corner;
    WorldPoint point = TileCenterToWorld(corner);
    // Moves the point from the tile's centre to one sixteenth inside its corner: any h from 80 to
    // 95 becomes 81, which still lies in tile 5.
    point.v = (point.v & ~15) + 1;
    point.h = (point.h & ~15) + 1;
    gToolDragLast = point;
    cRotatableWorld* world = GetEditedWorld();
    if (world == nullptr)
        return;
    // The shared drag point stays in view orientation; only this copy is turned to world
    // orientation, which the cursor object's placement needs.
    WorldPoint inWorld = point;
    world->ViewPointToWorld(inWorld);
    if (cXObject* cursor = GetObjectById(mCursorObject)) {
        if (cursor->CanPlaceAt(inWorld, nullptr, 0))
            (void)cursor->MoveTo(inWorld, nullptr, 0);
    }
    if (mRecord->HasChanges())
        RebuildWalls();
}

void cNewWallTool::MouseMove(int32_t v, int32_t h, int16_t, const ToolEvent& event) {
    mLastPoint = WorldPoint{v, h};
    mLastEvent = event;
    mMode = ModeOf(event);
    SetMode(mMode);
    const CTilePt corner = SnappedCorner(v, h);
    if (IsValidWallTile(corner, 0))
        MoveCursor(corner);
}

void cNewWallTool::MouseDown(int32_t v, int32_t h, int16_t, const ToolEvent& event) {
    gToolDragStart = WorldPoint{v, h};
    mLastPoint = WorldPoint{v, h};
    mLastEvent = event;
    const CTilePt corner = SnappedCorner(v, h);
    mMode = ModeOf(event);
    if (!IsValidWallTile(corner, 0)) {
        PlayDeniedSound();
        // Stays idle: a drag after a refused press must not build from an old start.
        mIdle = true;
        return;
    }
    mIdle = false;
    // The record was made with the world edited at that time, so it is bound to the current one
    // before anything is built.
    mRecord->Bind(GetEditedWorld());
    mRecord->Begin(corner);
    mRecord->SetNewSideStyle(kUnsetWallStyle, kUnsetWallStyle);
    mRecord->SetMode(mMode);
    SetMode(mMode);
    mStartTile = corner;
    MoveCursor(corner);
    // Kept in screen pixels, unlike the tile points, because the drag threshold is measured in
    // pixels.
    mPressH = event.H();
    mPressV = event.V();
}

void cNewWallTool::MouseDrag(int32_t v, int32_t h, int16_t, const ToolEvent& event) {
    if (mIdle)
        return;
    const int32_t mode = ModeOf(event);
    // A modifier changed in mid-drag rebuilds the wall in the new mode from the same start corner.
    // This test comes before the one for an unmoved mouse, so a key press alone is enough to
    // switch.
    if (mode != mMode) {
        mRecord->Restart();
        mRecord->SetMode(mode);
        mRecord->Begin(mRecord->GetStart());
        mMode = mode;
        SetMode(mode);
    } else if (v == mLastPoint.v && h == mLastPoint.h) {
        return;
    }
    mLastPoint = WorldPoint{v, h};
    mLastEvent = event;
    mRecord->Restart();
    CTilePt corner = SnappedCorner(v, h);
    // Inside the start tile the snapped corner stays the same, so a short wall could not be drawn.
    // Once the mouse is past the threshold, the end steps off the start corner in the direction of
    // the movement.
    if (corner == mStartTile &&
        IsBeyondWallDragThreshold(event.H() - mPressH, event.V() - mPressV, GetViewWallDragThreshold()))
        corner = StepTowardScreenDirection(mStartTile, event.H() - mPressH, event.V() - mPressV);
    if (!IsValidWallTile(corner, 0)) {
        PlayDeniedSound();
        // Falls back to the corner the marker last stood on, so the preview stays up while the
        // mouse is at an invalid corner.
        corner = mCursorTile;
    }
    mRecord->Extend(corner);
    // Follows the end the record settled on, which may differ from the corner under the mouse.
    MoveCursor(mRecord->GetEnd());
    RebuildWalls();
}

void cNewWallTool::MouseUp(int32_t, int32_t, int16_t, const ToolEvent&) {
    if (mIdle)
        return;
    if (mRecord->IsOverBudget() || mRecord->IsBlocked()) {
        // Everything built in this gesture is taken back.
        mRecord->Restart();
    } else if (mRecord->HasChanges()) {
        if (mMode == kWallModeErase)
            PlayExplodeSound();
        Commander::Broadcast(kCmdComputeRooms, 0);
        mRecord->Finish();
        if (mUndo != nullptr)
            mUndo->Add(mRecord);
        // The finished record now belongs to the undo history; the next press must not begin on it
        // again.
        NewRecord();
    } else {
        mRecord->Revert();
    }
    RebuildWalls();
    mIdle = true;
}

bool cNewWallTool::KeyDown(uint32_t key, uint32_t) {
    // The stored event and point let a modifier key take effect while the mouse rests.
    return ReplayModifierKey(*this, key, true, mLastEvent, mLastPoint, mIdle);
}

bool cNewWallTool::KeyUp(uint32_t key, uint32_t) {
    return ReplayModifierKey(*this, key, false, mLastEvent, mLastPoint, mIdle);
}

// Lengths 4 and 3 give "4 x 3", while 0 and 3 give just "3". With both zero it returns false and
// leaves the buffer untouched.
bool cNewWallTool::GetCursorText(char* buffer, int32_t size) {
    if (mRecord == nullptr || size <= 0)
        return false;
    const int32_t a = mRecord->GetLengthA();
    const int32_t b = mRecord->GetLengthB();
    if (a == 0 && b == 0)
        return false;
    if (a == 0)
        std::snprintf(buffer, static_cast<size_t>(size), "%d", static_cast<int>(b));
    else if (b == 0)
        std::snprintf(buffer, static_cast<size_t>(size), "%d", static_cast<int>(a));
    else
        std::snprintf(buffer, static_cast<size_t>(size), "%d x %d", static_cast<int>(a), static_cast<int>(b));
    return true;
}

// Null means that nothing blocks the wall. A blocking object named Sofa gives "The Sofa is in the
// way!"; that pointer leads into mRefusal, so a later call may overwrite the text.
const char* cNewWallTool::GetRefusal() {
    if (mRecord == nullptr || !mRecord->IsBlocked())
        return nullptr;
    const std::string& name = mRecord->GetBlockingName();
    if (name.empty())
        return kWallBlockedText;
    mRefusal = kWallBlockedByText[0] + name + kWallBlockedByText[1];
    return mRefusal.c_str();
}

bool cNewWallTool::IsOverBudget() {
    return mRecord != nullptr && mRecord->IsOverBudget();
}
