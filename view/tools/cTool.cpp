#include "view/tools/cTool.h"

#include "sim/house/House.h"
#include "sim/house/cSimulator.h"

cTool* gCurrentTool = nullptr;
WorldPoint gToolDragStart;
WorldPoint gToolDragLast;

int16_t cTool::CommitCost() {
    int16_t result = 0;
    if (gCurrentSimulator != nullptr)
        result = gCurrentSimulator->SetFunds(gCurrentSimulator->GetFunds() - pendingCost_);
    pendingCost_ = 0;
    return result;
}
