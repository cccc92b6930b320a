#include "game/tools/cAffectObjectTool.h"

#include "game/tools/CursorPlacement.h"
#include "game/tools/ObjectUndoable.h"
#include "game/tools/ToolOperations.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/cXCursorObject.h"
#include "view/tools/UndoManager.h"

void cAffectObjectTool::Activate() {
    ClearRotateTargetQuietly();
    SetHandOnly();
}

namespace {

// What a sold object pays back: its current value, a part of a group priced by the group's lead.
int32_t SaleValue(cXObject* carried) {
    cXObject* priced = LeadOf(carried);
    ObjectDefinition* definition = priced->GetDefinition();
    if (IsMultiTile(priced) && definition != nullptr) {
        if (ObjectDefinition* lead = ObjectDefinitionRegistry::FindMultiTileLead(definition))
            return priced->GetCurrentValue(lead->GetData());
    }
    return priced->GetCurrentValue();
}

}  // namespace

void cAffectObjectTool::Deactivate() {
    cXCursorObject* cursor = GetCursor();
    ObjectUndoable* record = GetPlaceRecord();
    if (cursor != nullptr && cursor->GetCarried() != nullptr && record != nullptr) {
        record->SetKind(kObjectDeleted);
        // The record keeps what the sale changed of the funds, so that undo and redo restore them exactly.
        const int32_t before = gCurrentSimulator != nullptr ? gCurrentSimulator->GetFunds() : 0;
        // The sale pays the object's current value back. The record of a picked-up object
        // costs nothing, and a sale that paid nothing would leave the household poorer for every object
        // it sells.
        const int32_t value = SaleValue(cursor->GetCarried());
        cursor->DiscardHeldObject();
        RemovePendingCost(value);
        (void)CommitCost();
        const int32_t after = gCurrentSimulator != nullptr ? gCurrentSimulator->GetFunds() : 0;
        record->SetCost(after - before);
        if (GetUndoManager() != nullptr)
            GetUndoManager()->Add(record);
        ReleasePlaceRecord();
    }
    cObjTool::Deactivate();
}

void cAffectObjectTool::MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {
    if (GetRotateTarget() != 0) {
        if (FindRotatable(v, h, object) != GetRotateTarget()) {
            SetRotateTarget(0);
            Highlight(object);
        }
        return;
    }
    cObjTool::MouseMove(v, h, object, event);
    if (GetCarried() == nullptr)
        Highlight(object);
}

void cAffectObjectTool::MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {
    if (GetRotateTarget() != 0) {
        cObjTool::MouseDown(v, h, object, event);
        return;
    }
    if (GetCarried() != nullptr) {
        cXObject* carried = GetCarried();
        const int16_t id = carried->GetId();
        if (Drop()) {
            // The hand is empty again: the dropped object is shown as the one under the mouse.
            cObjTool::Deactivate();
            Highlight(id);
        } else {
            Highlight(0);
            PlayDeniedSound();
        }
        return;
    }
    cXObject* under = GetObjectById(object);
    if (under == nullptr)
        return;
    const int32_t count = under->CountContained();
    PickUp(count > 0 ? under->GetContainedId(count - 1) : object);
}
