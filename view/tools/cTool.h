// The base of the build and buy tools as the views see them: what a tool wants of the mouse, the
// presses, drags, moves and releases it receives over the lot in world points (sixteenths of a tile, in
// the view's orientation), and the cost of the edit in progress, taken from the household's funds on
// release. One tool at most is current; `SetCurrentTool` switches it and tells every view.
// Stand-in: no tool sounds, keys, names or undo records yet; the tool base of the build and buy tools
// replaces what is missing (the cash sound here is silent).
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"
#include "view/tools/ToolEvent.h"

class cTool {
public:
    explicit cTool(int32_t id) : id_(id) {}
    virtual ~cTool() = default;
    cTool(const cTool&) = delete;
    cTool& operator=(const cTool&) = delete;

    int32_t GetId() const { return id_; }

    // Non-zero: every drag is delivered, even one that stays on the last accepted point.
    virtual int16_t WantsEveryMove() const { return 0; }
    // Non-zero: the views scroll smoothly to the last accepted point before each drag.
    virtual int16_t CentersViewOnDrag() const { return 0; }
    // Non-zero: the view finds the object under the cursor for every event.
    virtual int16_t WantsObjectUnderCursor() const { return 0; }

    virtual void Activate() { active_ = true; }
    virtual void Deactivate() { active_ = false; }
    bool IsActive() const { return active_; }

    // (v, h): the world point under the cursor; object: its id, or 0.
    virtual void MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {}
    virtual void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {}
    virtual void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {}
    virtual void MouseUp(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {}

    // Only the low 16 bits are meaningful to the tools.
    virtual void SetParameter(int32_t parameter) { parameter_ = static_cast<int16_t>(parameter); }
    int16_t GetParameter() const { return parameter_; }

    virtual void PlayCashSound() {}

    // What the house view shows of the gesture in progress: a text beside the cursor (true when
    // `buffer`, of `size` bytes, holds one) and whether the household cannot pay.
    virtual bool GetCursorText(char* /*buffer*/, int32_t /*size*/) { return false; }
    virtual bool IsOverBudget() { return false; }

    // The money the edit in progress has spent (negative for a refund), not yet taken from the funds.
    void AddPendingCost(int32_t amount) { pendingCost_ += amount; }
    void RemovePendingCost(int32_t amount) { pendingCost_ -= amount; }
    int32_t GetPendingCost() const { return pendingCost_; }
    // Takes the pending cost from the household's funds and clears it; what setting the funds answered
    // (0 without a simulator).
    int16_t CommitCost();

private:
    int32_t id_;
    int16_t parameter_ = 0;
    bool active_ = false;
    int32_t pendingCost_ = 0;
};

extern cTool* gCurrentTool;
// Where the current gesture began, and the last world point the current tool accepted; the tools keep
// them up to date, the views compare drags with the last.
extern WorldPoint gToolDragStart;
extern WorldPoint gToolDragLast;

// Deactivates the current tool, makes `tool` (or none) current and activates it, then tells every view
// that the old tool left and the new one arrived.
void SetCurrentTool(cTool* tool);
