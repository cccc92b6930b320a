/*
 * Keeps an object on a cursor, together with one undo record for placing it and one for turning a
 * placed object. CarryNew fills the cursor and opens the place record, Drop hands that record to
 * the undo manager and activates the tool again, and PutAway gives everything up. The tool holds
 * one counted reference to each record and releases it when it lets go.
 */
#include "game/tools/cCarryingTool.h"

#include "game/tools/CursorPlacement.h"
#include "game/tools/ObjectUndoable.h"
#include "game/tools/ToolOperations.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXCursorObject.h"
#include "view/tools/ToolCursor.h"
#include "view/tools/UndoManager.h"

cCarryingTool::~cCarryingTool() {
    // Only the records are ours: the objects belong to the house, which may already be gone.
    if (mPlaceRecord != nullptr)
        mPlaceRecord->Release();
    if (mRotateRecord != nullptr)
        mRotateRecord->Release();
}

cXCursorObject* cCarryingTool::GetCursor() const {
    // The cast also gives null when the id belongs to some other kind of object, so callers must
    // expect null even with an id set.
    return mCursor != 0 ? dynamic_cast<cXCursorObject*>(GetObjectById(mCursor)) : nullptr;
}

cXObject* cCarryingTool::GetCarried() const {
    cXCursorObject* cursor = GetCursor();
    return cursor != nullptr ? cursor->GetCarried() : nullptr;
}

void cCarryingTool::SetCursorShape() {
    SetToolCursor(mRotateTarget != 0 ? kToolCursorRotate : (GetCursor() != nullptr ? kToolCursorCarry : 0));
}

void cCarryingTool::Highlight(int16_t id) {
    MoveHighlight(mHighlighted, id);
}

void cCarryingTool::SetRotateTarget(int16_t id) {
    if (id == mRotateTarget)
        return;
    if (mRotateRecord != nullptr) {
        // A turn that ended at its old facing leaves no undo step. The record is handed over
        // before the tool's reference goes, since that reference may be the last.
        if (mRotateRecord->GetBefore().FacingChanged() && mUndo != nullptr)
            mUndo->Add(mRotateRecord);
        mRotateRecord->Release();
        mRotateRecord = nullptr;
    }
    mRotateTarget = id;
    // A new target opens its own record at no cost; with no target left, the cursor takes the
    // tool's facing again.
    if (id != 0) {
        mRotateRecord = new ObjectUndoable(id, kObjectRotated, 0, this);
        mRotateRecord->AddReference();
    } else if (cXCursorObject* cursor = GetCursor()) {
        (void)cursor->RotateTo(static_cast<int16_t>(mFacing));
    }
    Highlight(id);
    SetCursorShape();
}

bool cCarryingTool::Drop() {
    cXCursorObject* cursor = GetCursor();
    cXObject* carried = GetCarried();
    if (carried == nullptr)
        return false;
    // Read before the drop, while the object is still carried, so that the next copy can face the
    // same way.
    mFacing = carried->GetData(kDataFacing);
    // A refused drop leaves the cursor loaded and the place record open for another try.
    if (!cursor->Drop())
        return false;
    if (mPlaceRecord != nullptr && mUndo != nullptr)
        mUndo->Add(mPlaceRecord);
    ReleasePlaceRecord();
    Activate();
    return true;
}

void cCarryingTool::CarryNew(ObjectDefinition* definition) {
    ObjectModule* module = GetToolObjectModule();
    ObjectDefinition* cursorDefinition = FindTileCursorDefinition();
    if (module != nullptr && definition != nullptr && cursorDefinition != nullptr)
        mCursor = module->BuyObject(definition, cursorDefinition);
    // A definition that cannot be made leaves an empty cursor behind: the tool goes without one.
    if (GetCursor() != nullptr && GetCarried() == nullptr)
        DeleteCursor();
    if (cXCursorObject* cursor = GetCursor()) {
        (void)cursor->RotateTo(static_cast<int16_t>(mFacing));
        cXObject* carried = cursor->GetCarried();
        SetPlaceRecord(new ObjectUndoable(carried->GetId(), kObjectBought, cursor->GetHeldObjectPrice(), this));
        Highlight(carried->GetId());
    }
}

void cCarryingTool::PutAway() {
    // The order matters: ending the turn files its record and may still rotate the cursor, and the
    // held object can only be discarded while the cursor exists.
    SetRotateTarget(0);
    Highlight(0);
    if (cXCursorObject* cursor = GetCursor())
        cursor->DiscardHeldObject();
    DeleteCursor();
    SetCursorShape();
    ReleasePlaceRecord();
}

void cCarryingTool::DeleteCursor() {
    ObjectModule* module = GetToolObjectModule();
    if (module != nullptr && GetCursor() != nullptr)
        (void)module->DeleteObject(mCursor);
    // Cleared even when nothing was deleted, so a stale id is forgotten.
    mCursor = 0;
}

void cCarryingTool::ReleasePlaceRecord() {
    if (mPlaceRecord != nullptr)
        mPlaceRecord->Release();
    mPlaceRecord = nullptr;
}

void cCarryingTool::SetPlaceRecord(ObjectUndoable* record) {
    // The old reference goes before the new one is taken, so the record passed in must not be the
    // one already held.
    ReleasePlaceRecord();
    mPlaceRecord = record;
    if (record != nullptr)
        record->AddReference();
}
