/*
 * Pairs two snapshots with a cost: the constructor takes the state before the edit, DoIt the state
 * after it, so DoIt must run once the edit is made. Undo works from the first snapshot; redo works
 * from the second, except for a deletion, whose second snapshot is empty. Money moves only after
 * the object step succeeded.
 */
#include "game/tools/ObjectUndoable.h"

#include "view/tools/cTool.h"

ObjectUndoable::ObjectUndoable(int16_t objectId, int32_t kind, int32_t cost, cTool* tool)
    : cost_(cost), tool_(tool), kind_(kind) {
    (void)before_.Capture(objectId);
}

void ObjectUndoable::Charge(int32_t amount) {
    if (tool_ == nullptr)
        return;
    tool_->AddPendingCost(amount);
    (void)tool_->CommitCost();
}

int32_t ObjectUndoable::DoIt() {
    (void)after_.Capture(kind_ == kObjectDeleted ? 0 : before_.GetObjectId());
    return 0;
}

int32_t ObjectUndoable::UndoIt() {
    switch (kind_) {
        case kObjectBought:
            if (!before_.Delete())
                return 1;
            // A purchase of 300 charges -300 here and 300 on redo; a deletion with cost 300 runs
            // the other way round. Moves and turns charge nothing.
            Charge(-cost_);
            return 0;
        case kObjectMoved:
        case kObjectRotated:
            return before_.PlaceBack() ? 0 : 1;
        case kObjectDeleted:
            if (!before_.Recreate())
                return 1;
            Charge(cost_);
            return 0;
        default:
            return 1;
    }
}

int32_t ObjectUndoable::RedoIt() {
    switch (kind_) {
        case kObjectBought:
            if (!after_.Recreate())
                return 1;
            Charge(cost_);
            return 0;
        case kObjectMoved:
        case kObjectRotated:
            return after_.PlaceBack() ? 0 : 1;
        case kObjectDeleted:
            if (!before_.Delete())
                return 1;
            Charge(-cost_);
            return 0;
        default:
            return 1;
    }
}
