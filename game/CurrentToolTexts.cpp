/*
 * Answers questions about tool texts from gCurrentTool and the two drag points. They are read
 * afresh at each call, so a change of tool needs no notice here. Without a tool the cost is 0 and
 * no cursor text is given.
 */
#include "game/CurrentToolTexts.h"

#include "view/ToolTextSource.h"
#include "view/cTool.h"

namespace {

class CurrentToolTexts : public ToolTextSource {
public:
    bool HasTool() const override { return gCurrentTool != nullptr; }
    bool IsOverBudget() const override { return gCurrentTool != nullptr && gCurrentTool->IsOverBudget(); }
    int32_t GetPendingCost() const override { return gCurrentTool != nullptr ? gCurrentTool->GetPendingCost() : 0; }
    WorldPoint GetCostPoint() const override { return gToolDragStart; }
    bool GetCursorText(char* buffer, int32_t size) const override {
        return gCurrentTool != nullptr && gCurrentTool->GetCursorText(buffer, size);
    }
    WorldPoint GetCursorPoint() const override { return gToolDragLast; }
};

const CurrentToolTexts gTexts;

}  // namespace

void InstallCurrentToolTexts() {
    SetToolTextSource(&gTexts);
}

void RemoveCurrentToolTexts() {
    // A source that someone else has set since is left in place.
    if (GetToolTextSource() == &gTexts) {
        SetToolTextSource(nullptr);
    }
}
