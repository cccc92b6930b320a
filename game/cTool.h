// The base of the build and buy tools, the tool made current by the panels, and the gesture points.
// Stand-in: only what the panels' state needs to choose and switch tools; the build and buy tools with
// their mouse handling and undo records replace it.
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"

class cTool {
public:
    explicit cTool(int32_t id) : id_(id) {}
    virtual ~cTool() = default;

    int32_t GetId() const { return id_; }
    virtual void Activate() { active_ = true; }
    virtual void Deactivate() { active_ = false; }
    // Only the low 16 bits are meaningful to the tools.
    virtual void SetParameter(int32_t parameter) { parameter_ = static_cast<int16_t>(parameter); }
    int16_t GetParameter() const { return parameter_; }
    bool IsActive() const { return active_; }

    // What the house view shows of the gesture in progress: a text beside the cursor (true when
    // `buffer`, of `size` bytes, holds one), whether the household cannot pay, and what the edit has
    // spent but not yet taken from the funds.
    virtual bool GetCursorText(char* /*buffer*/, int32_t /*size*/) { return false; }
    virtual bool IsOverBudget() { return false; }
    int32_t GetPendingCost() const { return pendingCost_; }
    void AddPendingCost(int32_t amount) { pendingCost_ += amount; }

private:
    int32_t id_;
    int32_t pendingCost_ = 0;
    int16_t parameter_ = 0;
    bool active_ = false;
};

extern cTool* gCurrentTool;
// Where the current gesture began and the point it last reached (view orientation, sixteenths of a
// tile); the tools keep them, the house view shows the cost and the cursor text there.
extern WorldPoint gToolDragStart;
extern WorldPoint gToolDragLast;

// Deactivates the old current tool, makes `tool` (or none) current and activates it.
void SetCurrentTool(cTool* tool);
