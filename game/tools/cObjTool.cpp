/*
 * Carries a new object under the mouse, drops it on a click, and turns a placed object of the same
 * kind when the mouse points at one. Hover chooses between the two: it sets mRotateTarget, or
 * moves the cursor object and tries to make its load fit. Press then acts on the state Hover left,
 * so a hover has to come before it. While Shift sets mRepeat, Hover looks for no object to turn,
 * and a drag runs Hover and Press over each spot that has no matching object yet.
 */
#include "game/tools/cObjTool.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/tools/CursorPlacement.h"
#include "game/tools/ObjectUndoable.h"
#include "game/tools/ToolOperations.h"
#include "game/tools/ToolSet.h"
#include "host/VirtualKeys.h"
#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXCursorObject.h"
#include "sim/world/cRotatableWorld.h"
#include "view/tools/ToolCursor.h"
#include "view/tools/UndoManager.h"

namespace {

// How far (squared sixteenths) the mouse may leave a turned object of several tiles and keep it.
constexpr int32_t kRotateKeepDistance = 100000;

}  // namespace

// The leading :: reaches the free function of the same name; without it the lookup would stop at
// this method.
bool cObjTool::CarriedFits() const {
    return ::CarriedFits(GetCursor());
}

// The new index changes what is carried only at the next Activate, but any turning in progress
// ends now.
void cObjTool::SetParameter(int32_t parameter) {
    mDefinitionIndex = static_cast<int16_t>(parameter);
    SetRotateTarget(0);
}

void cObjTool::ClearParameter() {
    mDefinitionIndex = -1;
}

void cObjTool::Activate() {
    // Whatever is still carried is put away first, so that a second activation does not leave an
    // earlier cursor object behind.
    Deactivate();
    cTool::Activate();
    cRotatableWorld* world = ToolWorld();
    // The default facing is taken only for a changed definition. Activating again with the same
    // one keeps mFacing, and with it the way the last copy was turned.
    if (mDefinitionIndex != mLastDefinitionIndex) {
        mFacing = GetDefaultFacing(world != nullptr ? world->GetRotation() : 0);
        mLastDefinitionIndex = mDefinitionIndex;
    }
    CarryNew(mDefinitionIndex >= 0 ? ObjectDefinitionRegistry::Get(mDefinitionIndex) : nullptr);
    SetCursorShape();
}

void cObjTool::Deactivate() {
    PutAway();
}

void cObjTool::Hover(int32_t v, int32_t h, int16_t object) {
    const WorldPoint point = TileCentreInWorld(v, h);
    cXCursorObject* cursor = GetCursor();
    if (cursor != nullptr)
        cursor->RemoveFromWorld();
    // In repeat mode the search is skipped, so passing over a copy just laid does not turn the
    // tool into a rotator.
    if (mRepeat == 0) {
        const int16_t found = FindRotatable(v, h, object);
        if (found != 0) {
            SetRotateTarget(found);
        } else {
            SetRotateTarget(0);
            cXObject* carried = GetCarried();
            Highlight(carried != nullptr ? carried->GetId() : 0);
        }
    }
    // The cursor is fetched again because SetRotateTarget has run since the first fetch, and the
    // old pointer is not relied on.
    cursor = GetCursor();
    if (mRotateTarget != 0 || cursor == nullptr)
        return;
    // The cursor's own placing moves the carried object along where it fits.
    if (cursor->CanPlaceAt(point, nullptr, 0))
        (void)cursor->PlaceAt(point, nullptr, 0);
    // The remedies run in order: the drop slots are searched first, and the object is turned only
    // if it still does not fit. An object that fits is left alone.
    if (!CarriedFits()) {
        FindDropSlot();
        if (!CarriedFits())
            AutoRotate(cursor);
    }
    // Graphic 0 marks a cursor whose load fits and 1 one whose load does not; it is set last,
    // after the attempts above have settled the answer.
    cursor->SetDataFieldAllParts(kDataGraphic, CarriedFits() ? 0 : 1);
    cursor->MarkAllPartsDynamic();
}

void cObjTool::MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent&) {
    Hover(v, h, object);
}

// Passing a null definition asks for the carried object's kind. The tile is searched only when the
// object under the mouse gives no match.
bool cObjTool::MatchUnderMouse(int32_t v, int32_t h, int16_t object) {
    return FindMatchingObject(object, nullptr) != 0 || FindMatchingAtTile(v, h, nullptr) != 0;
}

// Handles three cases in order: repeated laying, a single drop and turning a placed object.
// Repeated laying plays no denied sound, since a drag passes many spots where nothing fits.
void cObjTool::Press(int32_t v, int32_t h, int16_t object) {
    if (mRepeat != 0) {
        if (MatchUnderMouse(v, h, object))
            return;
        if (CarriedFits())
            (void)Drop();
        return;
    }
    if (GetCursor() != nullptr && mRotateTarget == 0) {
        if (CarriedFits())
            (void)Drop();
        else
            PlayDeniedSound();
        return;
    }
    if (mRotateTarget != 0) {
        cXObject* target = GetObjectById(mRotateTarget);
        // The target is kept by id and may be gone by the time of the click; the tool then just
        // stops turning.
        if (target == nullptr) {
            SetRotateTarget(0);
            return;
        }
        const int16_t before = target->GetData(kDataFacing);
        AutoRotate(target);
        // An unchanged facing means that no other one was taken, and this is how a refused turn is
        // noticed.
        if (target->GetData(kDataFacing) == before)
            PlayDeniedSound();
    }
}

void cObjTool::MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent&) {
    Press(v, h, object);
}

void cObjTool::MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent&) {
    if (mRepeat == 0) {
        Hover(v, h, object);
        return;
    }
    // Tested before Hover, so that the cursor stays where it is while the mouse is still over a
    // copy already laid.
    if (MatchUnderMouse(v, h, object))
        return;
    Hover(v, h, object);
    Press(v, h, object);
}

// Hands over the address of mFacing, so that TurnToFit can update the facing the tool keeps.
void cObjTool::AutoRotate(cXObject* object) {
    TurnToFit(object, &mFacing);
}

void cObjTool::FindDropSlot() {
    ::FindDropSlot(GetCursor());
}

bool cObjTool::MatchesDefinition(cXObject* object, ObjectDefinition* definition) const {
    if (object == nullptr || definition == nullptr)
        return false;
    cXObject* carried = GetCarried();
    // The carried object would otherwise match its own definition. Comparing the leads rules out
    // all of its parts, not just the one passed in.
    if (carried != nullptr && LeadOf(object) == LeadOf(carried))
        return false;
    // The parts may have different definitions, so the walk starts at the lead and accepts a match
    // on any part, whichever one the mouse is over.
    if (IsMultiTile(object)) {
        for (cXMTObject* part = static_cast<cXMTObject*>(object)->GetLead(); part != nullptr;
             part = part->GetNextPart()) {
            if (part->GetDefinition() == definition)
                return true;
        }
        return false;
    }
    return object->GetDefinition() == definition;
}

int16_t cObjTool::FindMatchingObject(int16_t objectId, ObjectDefinition* definition) {
    if (definition == nullptr) {
        cXObject* carried = GetCarried();
        definition = carried != nullptr ? carried->GetDefinition() : nullptr;
    }
    cXObject* root = GetObjectById(objectId);
    if (root == nullptr || definition == nullptr)
        return 0;
    std::vector<cXObject*> tree;
    ContainmentIterator walk(root);
    for (cXObject* each = walk.Next(); each != nullptr; each = walk.Next())
        tree.push_back(each);
    // The tree is collected first so that it can be searched backwards: if the walk gives A, B, C
    // and both B and C match, C is returned.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        if (MatchesDefinition(*it, definition))
            return (*it)->GetId();
    }
    return 0;
}

int16_t cObjTool::FindMatchingAtTile(int32_t v, int32_t h, ObjectDefinition* definition) {
    cRotatableWorld* world = ToolWorld();
    const WorldPoint point{v, h};
    const CTilePt tile = point.Tile();
    // The lot test comes before the lookup, so a point outside the lot answers 0 without asking
    // the world.
    if (world == nullptr || IsOutsideLot(tile.x, tile.y))
        return 0;
    return FindMatchingObject(static_cast<int16_t>(world->GetObjectIdAt(tile)), definition);
}

int16_t cObjTool::FindRotatable(int32_t v, int32_t h, int16_t objectUnder) {
    ObjectDefinition* definition = nullptr;
    if (cXObject* carried = GetCarried())
        definition = carried->GetDefinition();
    else if (cXObject* target = GetObjectById(mRotateTarget))
        definition = target->GetDefinition();
    if (definition == nullptr)
        return 0;
    int16_t found = FindMatchingObject(objectUnder, definition);
    if (found == 0)
        found = FindMatchingAtTile(v, h, definition);
    cXObject* target = GetObjectById(mRotateTarget);
    if (found == 0 && IsMultiTile(target)) {
        // A turned object of several tiles keeps the rotator while the mouse stays near one of its parts.
        WorldPoint point{v, h};
        // The parts' positions are in world units, so the view point is converted before distances
        // are taken.
        if (cRotatableWorld* world = ToolWorld())
            world->ViewPointToWorld(point);
        cXMTObject* lead = static_cast<cXMTObject*>(target)->GetLead();
        int32_t span = 0;
        // The span is the largest row or column offset of a part from the lead. An object reaching
        // one tile from its lead allows two tiles on each axis, measured from every part.
        for (cXMTObject* part = lead; part != nullptr; part = part->GetNextPart())
            span = std::max({span, kWorldUnitsPerTile * std::abs(part->GetRowOffset()),
                             kWorldUnitsPerTile * std::abs(part->GetColumnOffset())});
        for (cXMTObject* part = lead; part != nullptr; part = part->GetNextPart()) {
            const int32_t dv = std::abs(point.v - part->GetPosition().v);
            const int32_t dh = std::abs(point.h - part->GetPosition().h);
            // Both limits apply. The axis tests come first and keep distant points from being
            // squared; along one axis 316 units still pass the second test (99856) and 317 do not
            // (100489).
            if (dv <= span + kWorldUnitsPerTile && dh <= span + kWorldUnitsPerTile &&
                dv * dv + dh * dh < kRotateKeepDistance)
                return mRotateTarget;
        }
    }
    return found;
}

void cObjTool::PickUp(int16_t objectId) {
    ObjectModule* module = GetToolObjectModule();
    cXObject* object = GetObjectById(objectId);
    if (module == nullptr || object == nullptr)
        return;
    // The record is taken before the pick-up lifts the object, so that it remembers where it stood.
    ObjectUndoable* record = nullptr;
    // When a place record already exists it stays in use, and no second one is made.
    if (mPlaceRecord == nullptr)
        record = new ObjectUndoable(objectId, kObjectMoved, 0, this);
    mCursor = module->PickUpObject(objectId, FindTileCursorDefinition());
    cXCursorObject* cursor = GetCursor();
    if (cursor == nullptr || cursor->GetCarried() == nullptr) {
        mCursor = 0;
        if (record != nullptr) {
            // The record was never handed to SetPlaceRecord, so taking and releasing one reference
            // disposes of it here.
            record->AddReference();
            record->Release();
        }
        return;
    }
    cursor->GetCarried()->MarkDynamic();
    if (!CarriedFits())
        FindDropSlot();
    if (record != nullptr)
        SetPlaceRecord(record);
    SetCursorShape();
}

bool cObjTool::KeyDown(uint32_t key, uint32_t) {
    if (key == VK_SHIFT) {
        // With mHandOnly set the key is still taken but repeat stays off, so the hand never lays
        // copies.
        if (mHandOnly == 0)
            mRepeat = 1;
        return true;
    }
    if (key == VK_DELETE) {
        PlayExplodeSound();
        // Deleting puts away what the tool carries; no placed object is looked up here.
        Deactivate();
        return true;
    }
    return false;
}

bool cObjTool::KeyUp(uint32_t key, uint32_t) {
    if (key == VK_SHIFT) {
        mRepeat = 0;
        return true;
    }
    return false;
}

bool cObjTool::CharTyped(uint32_t character, uint32_t) {
    return TypeToCarried(*this, GetCursor(), character);
}

// Lets only the listed characters through to CharTyped and refuses the others, so that they remain
// free for other commands.
bool cObjTool::CommandKey(uint32_t character, int16_t flag) {
    if (flag != 0)
        return false;
    if (character == kCommandKeyDeleteObject)
        return KeyDown(VK_DELETE, 0);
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
