// The undo record of one object edit of the buy tool, the hand or the door tool: a purchase, a move, a
// turn or a deletion (a sale), with the object as it was before and after and the money it cost.
#pragma once

#include <cstdint>

#include "game/tools/ObjectSnapshot.h"
#include "view/tools/Undoable.h"

class cTool;

enum ObjectEditKind : int32_t {
    kObjectBought = 0,
    kObjectMoved = 1,
    kObjectRotated = 2,
    kObjectDeleted = 3,
};

class ObjectUndoable : public Undoable {
public:
    // Takes the before snapshot of the object at once. `cost` is charged and refunded through `tool`.
    ObjectUndoable(int16_t objectId, int32_t kind, int32_t cost, cTool* tool);

    // The after snapshot (empty for a deletion).
    int32_t DoIt() override;
    // A purchase: deleted and refunded; a move or turn: put back; a deletion: made again and its cost
    // charged. 1 when the object cannot be restored.
    int32_t UndoIt() override;
    int32_t RedoIt() override;

    int32_t GetKind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }
    int32_t GetCost() const { return cost_; }
    void SetCost(int32_t cost) { cost_ = cost; }
    const ObjectSnapshot& GetBefore() const { return before_; }
    const ObjectSnapshot& GetAfter() const { return after_; }

private:
    // Charges (a positive amount) or refunds (a negative one) through the tool's cost accumulator.
    void Charge(int32_t amount);

    int32_t cost_;
    cTool* tool_;
    int32_t kind_;
    ObjectSnapshot before_;
    ObjectSnapshot after_;
};
