// The base of the build and buy tools: what a tool wants of the mouse, the presses, drags, moves and
// releases it receives over the lot in world points (sixteenths of a tile, in the view's orientation),
// the keys it may take before the game view, its four sounds, and the cost accumulator through which it
// charges the household: the edit in progress piles up a pending cost, taken from the funds on release.
// One tool at most is current; `SetCurrentTool` switches it and tells every view.
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"
#include "view/tools/ToolEvent.h"

// What `cTool::GetCode` answers: the centre tool 0, every other tool the default.
constexpr int16_t kToolCodeCenter = 0;
constexpr int16_t kToolCodeDefault = -3;
// Each tool sound starts at most once in this many milliseconds of the frame clock.
constexpr uint32_t kToolSoundInterval = 400;

class cTool {
public:
    cTool() = default;
    virtual ~cTool() = default;
    cTool(const cTool&) = delete;
    cTool& operator=(const cTool&) = delete;

    // Non-zero: every drag is delivered, even one that stays on the last accepted point.
    virtual int16_t WantsEveryMove() const { return 0; }
    // Non-zero: the views scroll smoothly to the last accepted point before each drag.
    virtual int16_t CentersViewOnDrag() const { return 0; }
    virtual int16_t GetCode() const { return kToolCodeDefault; }
    virtual int16_t GetToolId() const = 0;
    // Non-zero: the view finds the object under the cursor for every event.
    virtual int16_t WantsObjectUnderCursor() const { return 0; }

    // Made current: the world cursor goes back to the default.
    virtual void Activate();
    virtual void Deactivate() {}

    // (v, h): the world point under the cursor; object: its id, or 0.
    virtual void MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {}
    virtual void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {}
    virtual void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {}
    // Editing tools hand their undo record to the undo manager here.
    virtual void MouseUp(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {}

    // The parameter the tool is selected with; ClearParameter puts it back to the tool's default.
    virtual void SetParameter(int32_t parameter) {}
    virtual void ClearParameter() {}

    // "Tool #(id)" in `buffer` (at least 256 bytes), turned in place into a length-prefixed string,
    // which is returned.
    virtual uint8_t* GetName(char* buffer);

    // True when the tool used the key; the game view then leaves it alone.
    virtual bool KeyDown(uint32_t key, uint32_t modifiers) { return false; }
    virtual bool KeyUp(uint32_t key, uint32_t modifiers) { return false; }
    virtual bool CharTyped(uint32_t character, uint32_t modifiers) { return false; }

    virtual int32_t ChangesHouse() const { return 0; }
    // Takes back what the tool shows in the world of an edit not begun (a hover preview, charged but
    // unpaid), so that undo and redo find the world and the funds as they stand.
    virtual void TakeBackPreview() {}

    // "denied.wav", "cashreg.wav", "explode.wav", "jackhammer.wav", each at most once per
    // kToolSoundInterval and tool.
    virtual void PlayDeniedSound();
    virtual void PlayCashSound();
    virtual void PlayExplodeSound();
    virtual void PlayJackhammerSound();

    // What the house view shows of the gesture in progress: a text beside the cursor (true when
    // `buffer`, of `size` bytes, holds one) and whether the household cannot pay.
    virtual bool GetCursorText(char* /*buffer*/, int32_t /*size*/) { return false; }
    virtual bool IsOverBudget() { return false; }
    // Why the gesture in progress builds nothing (shown where the cost would be), or null.
    virtual const char* GetRefusal() { return nullptr; }

    // Whether the household's funds cover `cost` on top of the pending cost.
    bool CanAfford(int32_t cost) const;
    // The money the edit in progress has spent (negative for a refund), not yet taken from the funds.
    void AddPendingCost(int32_t amount) { mPendingCost += amount; }
    void RemovePendingCost(int32_t amount) { mPendingCost -= amount; }
    int32_t GetPendingCost() const { return mPendingCost; }
    // Takes the pending cost from the household's funds and clears it; what setting the funds answered
    // (0 without a simulator).
    int16_t CommitCost();

private:
    // Plays the wave when the frame clock has passed `lastTime` by more than the interval.
    static void PlayThrottled(uint32_t& lastTime, const char* wave);

    uint32_t mDeniedSoundTime = 0;
    uint32_t mCashSoundTime = 0;
    uint32_t mExplodeSoundTime = 0;
    uint32_t mJackhammerSoundTime = 0;
    int32_t mPendingCost = 0;
};

extern cTool* gCurrentTool;
// Where the current gesture began, and the last world point the current tool accepted; the tools keep
// them up to date, the views compare drags with the last.
extern WorldPoint gToolDragStart;
extern WorldPoint gToolDragLast;

// Deactivates the current tool, makes `tool` (or none) current and activates it, then tells every view
// that the old tool left and the new one arrived.
void SetCurrentTool(cTool* tool);
