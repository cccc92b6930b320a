// The base of the terrain tools: a gesture recorded as one undo record of the whole altitude and grass
// layers, the slope rule that keeps neighbouring corners within kMaxSlope of each other, the smoothing
// drag of the two averaging tools, the cost of what a gesture changed, and the ground renderer's tuning
// keys.
#pragma once

#include <cstdint>

#include "game/tools/TerrainUndoable.h"
#include "view/tools/cTool.h"

class cRotatableWorld;

class cDirtTool : public cTool {
public:
    // Neighbouring editable corners never differ by more than this.
    static constexpr int32_t kMaxSlope = 5;
    // How deep the slope rule follows a change.
    static constexpr int32_t kMaxSlopeDepth = 64;
    // Smoothing passes per drag event.
    static constexpr int32_t kSmoothPasses = 7;

    cDirtTool() = default;
    ~cDirtTool() override;

    int32_t ChangesHouse() const override { return 1; }
    bool IsOverBudget() override { return mOverBudget != 0; }
    // The smoothing drag of the averaging tools.
    void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    // Hands the gesture's record to the undo manager.
    void MouseUp(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    // The ground renderer's tuning keys, broadcast as commands.
    bool CharTyped(uint32_t character, uint32_t modifiers) override;
    // A typed menu key: with a nonzero flag the character goes to CharTyped with modifier 1.
    bool CommandKey(uint32_t character, int16_t flag);

    // The slope rule from corner (x, y): each editable playable neighbour (every direction for -1, else
    // only `direction`) further than kMaxSlope from it is pulled to kMaxSlope, and the rule follows it.
    void SmoothAround(int32_t x, int32_t y, int32_t direction);
    // Moves the current corner halfway to the mean of its neighbours, plus the bias.
    void SmoothCorner();
    // Charges what the gesture changed so far, or refuses and takes the unaffordable part back.
    void UpdateCost();

    TerrainUndoable* GetRecord() const { return mRecord; }
    bool IsIdle() const { return mIdle != 0; }
    int32_t GetBias() const { return mBias; }

protected:
    // Starts a gesture at the point: the record captures the terrain.
    void Begin(int32_t v, int32_t h);
    // Makes a record when there is none and captures the terrain into it.
    void CaptureRecord();
    // Moves the start corner of the gesture by `step` while it has not reached `limit`, and lets the
    // slope rule follow. Corners off the playable tiles or under floors, walls and rooms stay as they are.
    void StepStartCorner(int32_t step, int32_t limit);
    void SetBias(int32_t bias) { mBias = bias; }
    void SetOverBudget(bool over) { mOverBudget = over ? 1 : 0; }
    // Drops the record without handing it on.
    void ForgetRecord();
    // Makes the world equal to the last affordable state of the gesture.
    void RestoreCheckpoint();

    int32_t mPass = 0;
    CTilePt mCurrentCorner;
    int32_t mBias = 0;
    int32_t mDepth = 0;
    uint8_t mIdle = 1;
    uint8_t mOverBudget = 0;
    TerrainUndoable* mRecord = nullptr;
    // The terrain as it stood at the last affordable cost of the gesture: what an unaffordable change
    // falls back to, so that what stands is always what was paid for.
    TerrainLayers mCheckpoint;
};
