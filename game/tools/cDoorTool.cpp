/*
 * Each mouse move settles what the next click will do. MouseMove leaves either a placed object in
 * mRotateTarget to turn, or the carried one standing in the world with its graphic showing whether
 * it fits; with Ctrl held it highlights the object to delete instead. MouseDown then drops or
 * turns, and MouseUp deletes, relying on the mode and highlight the last move set.
 */
#include "game/tools/cDoorTool.h"

#include <iterator>
#include <utility>
#include <vector>

#include "game/tools/CursorPlacement.h"
#include "game/tools/ObjectUndoable.h"
#include "game/tools/PointedWallFace.h"
#include "game/tools/ToolOperations.h"
#include "host/VirtualKeys.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXCursorObject.h"
#include "sim/object/cXDoor.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cRotatableWorld.h"
#include "view/tools/ToolCursor.h"
#include "view/tools/UndoManager.h"

namespace {

bool IsWallObject(const cXObject* object) {
    return object != nullptr && object->GetDefinition() != nullptr &&
           object->GetDefinition()->GetData().GetType() == ObjectDefinitionData::kTypeDoor;
}

}  // namespace

void cDoorTool::SetParameter(int32_t parameter) {
    ObjectDefinition* definition = nullptr;
    if (parameter == 0)
        definition = ObjectDefinitionRegistry::FindByGUID(kDoorToolDoorGUID);
    else if (parameter == 1)
        definition = ObjectDefinitionRegistry::FindByGUID(kDoorToolWindowGUID);
    mWindowMode = parameter == 1 ? 1 : 0;
    const bool changed = definition != mDefinition;
    mDefinition = definition;
    // Before activation there is no cursor, so the choice is only stored; later a changed choice
    // restarts the tool to replace the carried object.
    if (changed && GetCursor() != nullptr)
        Activate();
}

void cDoorTool::Activate() {
    // Putting away comes first because SetParameter also calls this while an object may still be
    // carried.
    Deactivate();
    cTool::Activate();
    cRotatableWorld* world = ToolWorld();
    mFacing = GetDefaultFacing(world != nullptr ? world->GetRotation() : 0);
    CarryNew(mDefinition);
    SetCursorShape();
}

void cDoorTool::Deactivate() {
    PutAway();
    mDeleteMode = 0;
}

WorldPoint cDoorTool::PointOf(int32_t v, int32_t h, const ToolEvent& event) const {
    return mWindowMode != 0 ? DrawnPointUnder(v, h, event) : WorldPoint{v, h};
}

int16_t cDoorTool::FindWallObjectIn(int16_t objectId) const {
    cXObject* root = GetObjectById(objectId);
    if (root == nullptr)
        return 0;
    cXObject* carried = GetCarried();
    std::vector<cXObject*> tree;
    ContainmentIterator walk(root);
    for (cXObject* each = walk.Next(); each != nullptr; each = walk.Next())
        tree.push_back(each);
    // The tree is gathered first so that it can be searched from its end: the last match wins.
    // Comparing leads rather than objects skips every part of a carried multi-part object.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        if (IsWallObject(*it) && (carried == nullptr || LeadOf(*it) != LeadOf(carried)))
            return (*it)->GetId();
    }
    return 0;
}

int16_t cDoorTool::FindWallObject(int16_t objectId, int32_t v, int32_t h) const {
    const int16_t found = FindWallObjectIn(objectId);
    if (found != 0)
        return found;
    cRotatableWorld* world = ToolWorld();
    const CTilePt tile = WorldPoint{v, h}.Tile();
    if (world == nullptr || IsOutsideLot(tile.x, tile.y))
        return 0;
    return FindWallObjectIn(static_cast<int16_t>(world->GetObjectIdAt(tile)));
}

namespace {

// The side of the world tile `from` that it shares with the world tile `to` beside it.
int32_t SideToward(const CTilePt& from, const CTilePt& to) {
    // Expects two tiles that share an edge: from (5,5) to (4,5) gives x minus. Equal tiles would
    // fall through to y plus.
    if (to.x < from.x)
        return kWallSideXMinus;
    if (to.y < from.y)
        return kWallSideYMinus;
    if (to.x > from.x)
        return kWallSideXPlus;
    return kWallSideYPlus;
}

bool IsEdgeSide(int32_t side) {
    return side == kWallSideXMinus || side == kWallSideYMinus || side == kWallSideXPlus || side == kWallSideYPlus;
}

}  // namespace

bool cDoorTool::SetIntoFace(cXCursorObject* cursor, const WallFace& face) {
    cRotatableWorld* world = ToolWorld();
    auto* door = dynamic_cast<cXDoor*>(cursor->GetCarried());
    if (world == nullptr || door == nullptr || !IsEdgeSide(face.side))
        return false;
    const int16_t step = door->GetData(kDataRotationStep);
    // A step of 2 gives 8 / 2 = 4 facings to try; a step of 0 would divide by zero, so it counts
    // as one facing.
    const int32_t facings = step > 0 ? 8 / step : 1;
    const CTilePt behind = OffsetBySide(face.side, face.tile);
    // The first part stands on the tile the face looks into when it fits there, else behind the wall;
    // fitting neither way, it stays in the wall on the face's side.
    const std::pair<CTilePt, CTilePt> ways[] = {{face.tile, behind}, {behind, face.tile}, {face.tile, behind}};
    // The first two passes accept only a facing that cuts the wall and fits. The third repeats the
    // first position without the fit test, so the object stands in the wall as a refused preview
    // while the result is still false.
    for (size_t way = 0; way < std::size(ways); ++way) {
        const CTilePt tile = world->ViewToWorld(ways[way].first);
        // The side is derived from the two converted tiles, because in a rotated view face.side
        // can name a different world side.
        const int32_t side = SideToward(tile, world->ViewToWorld(ways[way].second));
        const WorldPoint point = TileCenterToWorld(tile);
        if (!cursor->CanPlaceAt(point, nullptr, 0))
            continue;
        (void)cursor->PlaceAt(point, nullptr, 0);
        const bool last = way + 1 == std::size(ways);
        for (int32_t turn = 0; turn < facings; ++turn) {
            if (door->GetWallMask() == side && (last || CarriedFits(cursor))) {
                mFacing = door->GetData(kDataFacing);
                return !last;
            }
            cursor->Rotate(1);
        }
    }
    return false;
}

void cDoorTool::MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {
    const WorldPoint view = PointOf(v, h, event);
    const int32_t deleting = (event.modifiers & ToolEvent::kControl) != 0 ? 1 : 0;
    cXCursorObject* cursor = GetCursor();
    // Acts only when Ctrl changes state: entering delete mode takes the carried object out of the
    // world, leaving it puts it back.
    if (deleting != mDeleteMode) {
        mDeleteMode = deleting;
        if (cursor != nullptr) {
            if (deleting != 0)
                cursor->RemoveFromWorld();
            else
                (void)cursor->PlaceAt(TileCentreInWorld(view.v, view.h), nullptr, 0);
        }
    }
    if (mDeleteMode != 0) {
        Highlight(FindWallObject(object, view.v, view.h));
        return;
    }
    const WorldPoint point = TileCentreInWorld(view.v, view.h);
    // Taken out before the search, so that a placed object under the mouse is targeted without the
    // preview at its old position.
    if (cursor != nullptr)
        cursor->RemoveFromWorld();
    const int16_t found = FindWallObject(object, view.v, view.h);
    if (found != 0) {
        SetRotateTarget(found);
    } else {
        SetRotateTarget(0);
        cXObject* carried = GetCarried();
        Highlight(carried != nullptr ? carried->GetId() : 0);
    }
    cursor = GetCursor();
    if (mRotateTarget != 0 || cursor == nullptr)
        return;
    // Over a wall the door goes into the face pointed at, or shows there that it does not fit; only
    // away from every wall does it look for a wall of its own.
    const cRotatableWorld* world = ToolWorld();
    const WallFace face = world != nullptr ? PointedWallFace(*world, event) : WallFace{};
    if (IsEdgeSide(face.side) && dynamic_cast<cXDoor*>(cursor->GetCarried()) != nullptr) {
        const bool fits = SetIntoFace(cursor, face);
        cursor->SetDataFieldAllParts(kDataGraphic, fits ? 0 : 1);
        cursor->MarkAllPartsDynamic();
        return;
    }
    if (cursor->CanPlaceAt(point, nullptr, 0))
        (void)cursor->PlaceAt(point, nullptr, 0);
    // The tile pointed at is tried first, then FindDropSlot, then TurnToFit; each later step runs
    // only while the object still does not fit.
    if (!CarriedFits(cursor)) {
        FindDropSlot(cursor);
        if (!CarriedFits(cursor))
            TurnToFit(cursor, nullptr);
    }
    cursor->SetDataFieldAllParts(kDataGraphic, CarriedFits(cursor) ? 0 : 1);
    cursor->MarkAllPartsDynamic();
}

void cDoorTool::MouseDown(int32_t, int32_t, int16_t, const ToolEvent&) {
    if (mDeleteMode != 0)
        return;
    if (GetCursor() != nullptr && mRotateTarget == 0) {
        // The fit is tested first, so Drop is not attempted on a misfit; either refusal plays the
        // same sound.
        if (!CarriedFits(GetCursor()) || !Drop())
            PlayDeniedSound();
        return;
    }
    if (mRotateTarget != 0) {
        // The target was stored as an id by an earlier move, so the object may be gone by now; the
        // stale target is then cleared.
        cXObject* target = GetObjectById(mRotateTarget);
        if (target == nullptr) {
            SetRotateTarget(0);
            return;
        }
        // The outcome of TurnToFit is read from the facing: if it is unchanged, the denied sound
        // plays.
        const int16_t before = target->GetData(kDataFacing);
        TurnToFit(target, nullptr);
        if (target->GetData(kDataFacing) == before)
            PlayDeniedSound();
    }
}

void cDoorTool::MouseUp(int32_t, int32_t, int16_t, const ToolEvent&) {
    if (mDeleteMode == 0)
        return;
    // Copied before Highlight(0), since the record and the deletion still need the id.
    const int16_t id = mHighlighted;
    ObjectModule* module = GetToolObjectModule();
    if (id == 0 || module == nullptr || GetObjectById(id) == nullptr) {
        PlayDeniedSound();
        return;
    }
    Highlight(0);
    // The record is built while the object still exists. The reference taken here keeps it alive
    // through Add, and Release gives it up even when there is no undo manager.
    auto* record = new ObjectUndoable(id, kObjectDeleted, 0, this);
    record->AddReference();
    (void)module->DeleteObject(id);
    if (mUndo != nullptr)
        mUndo->Add(record);
    record->Release();
}

bool cDoorTool::KeyDown(uint32_t key, uint32_t) {
    // Delete puts the carried object away and leaves delete mode; it does not delete a placed one.
    if (key != VK_DELETE)
        return false;
    PlayExplodeSound();
    Deactivate();
    return true;
}

bool cDoorTool::CharTyped(uint32_t character, uint32_t) {
    return TypeToCarried(*this, GetCursor(), character);
}

bool cDoorTool::CommandKey(uint32_t character, int16_t flag) {
    if (flag != 0)
        return false;
    if (character == kCommandKeyDeleteDoor)
        return KeyDown(VK_DELETE, 0);
    // Only these characters are passed on; any other is reported as unhandled. CharTyped ignores
    // the modifier.
    switch (character) {
        case ',':
        case '.':
        case 'a':
        case 'p':
        case 's':
            return CharTyped(character, 1);
        default:
            return false;
    }
}
