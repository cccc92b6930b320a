/*
 * Smooths the ground by pulling corners towards the mean of their neighbours and then limiting the
 * slopes around them. Begin captures the undo record and a checkpoint; each drag runs several
 * scattered passes and then prices the gesture anew, which either advances the checkpoint or rolls
 * the ground back. MouseUp hands the record to the undo manager. Drags do nothing while the tool
 * is idle, over budget or without a record, and Begin clears all three conditions. Typed keys only
 * broadcast commands.
 */
#include "game/tools/cDirtTool.h"

#include <algorithm>

#include "game/tools/EditedWorld.h"
#include "game/tools/TerrainCorners.h"
#include "game/tools/ToolSet.h"
#include "sim/house/Random.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/cRotatableWorld.h"
#include "view/terrain/cTerrain.h"

namespace {

// Random offset, in tiles, of each smoothing pass.
constexpr uint32_t kSmoothScatter = 4;

// The tuning keys that broadcast whatever the modifiers.
constexpr struct {
    char character;
    int16_t code;
} kTuningKeys[] = {
    {'a', kCmdGroundColorsUp},   {'b', kCmdGroundBladeGrass},  {'d', kCmdGroundWriteParams},
    {'e', kCmdGroundJitterDown}, {'f', kCmdGroundCycleShades}, {'i', kCmdGroundDither1Down},
    {'j', kCmdGroundDither3Up},  {'k', kCmdGroundDither3Down}, {'s', kCmdGroundColorsDown},
    {'u', kCmdGroundDither1Up},  {'w', kCmdGroundJitterUp},
};

}  // namespace

cDirtTool::~cDirtTool() {
    ForgetRecord();
}

void cDirtTool::ForgetRecord() {
    if (mRecord != nullptr) {
        mRecord->Release();
        mRecord = nullptr;
    }
}

void cDirtTool::CaptureRecord() {
    // The record that MouseUp left ready is reused; a new one is made only when there is none.
    if (mRecord == nullptr) {
        mRecord = new TerrainUndoable(this);
        mRecord->AddReference();
    }
    mRecord->Capture();
    if (cRotatableWorld* world = GetEditedWorld())
        mCheckpoint.CopyFrom(*world);
}

void cDirtTool::RestoreCheckpoint() {
    cRotatableWorld* world = GetEditedWorld();
    if (world == nullptr)
        return;
    // The swap leaves the rejected ground in the checkpoint, so the restored world is copied back
    // to make the two equal again.
    mCheckpoint.SwapWith(*world);
    mCheckpoint.CopyFrom(*world);
    Commander::Broadcast(kCmdWorldChanged, 0);
}

void cDirtTool::Begin(int32_t v, int32_t h) {
    gToolDragStart = WorldPoint{v, h};
    // The first drag step is always news.
    gToolDragLast = WorldPoint{-kWorldUnitsPerTile, -kWorldUnitsPerTile};
    mPass = 0;
    mIdle = 0;
    mOverBudget = 0;
    CaptureRecord();
}

// Limits the slope to the neighbours and follows each corner it moves. A negative direction tries
// neighbours 0 to 3; any other value follows that one direction only. The depth limit bounds the
// recursion, and it is tested before the increment so that an early return keeps the count
// balanced.
void cDirtTool::SmoothAround(int32_t x, int32_t y, int32_t direction) {
    cRotatableWorld* world = GetEditedWorld();
    if (world == nullptr || mDepth >= kMaxSlopeDepth)
        return;
    ++mDepth;
    const int32_t height = GetCornerHeight(*world, x, y);
    const int32_t first = direction < 0 ? 0 : direction;
    const int32_t last = direction < 0 ? 3 : direction;
    for (int32_t d = first; d <= last; ++d) {
        const int32_t nx = x + kCornerNeighbours[d].dx;
        const int32_t ny = y + kCornerNeighbours[d].dy;
        // A corner that may not be edited keeps its height, however steep the slope, and the walk
        // does not continue from it.
        if (!IsPlayableTile(nx, ny) || !CanEditCorner(*world, nx, ny))
            continue;
        // Positive when the neighbour is lower. From height 20 a neighbour at 10 gives 10; if that
        // exceeds kMaxSlope, the neighbour is raised to 20 - kMaxSlope.
        const int32_t step = height - GetCornerHeight(*world, nx, ny);
        if (step > kMaxSlope)
            SetCornerHeight(*world, nx, ny, height - kMaxSlope);
        else if (step < -kMaxSlope)
            SetCornerHeight(*world, nx, ny, height + kMaxSlope);
        else
            continue;
        InvalidateAround(nx, ny);
        SmoothAround(nx, ny, direction);
    }
    --mDepth;
}

void cDirtTool::SmoothCorner() {
    cRotatableWorld* world = GetEditedWorld();
    const int32_t x = mCurrentCorner.x;
    const int32_t y = mCurrentCorner.y;
    if (world == nullptr || !IsPlayableTile(x, y) || !CanEditCorner(*world, x, y))
        return;
    int32_t sum = 0;
    int32_t count = 0;
    for (const CornerStep& step : kCornerNeighbours) {
        // Neighbours off the plot are left out of both sum and count, so a corner at the border
        // averages over fewer.
        if (IsPlayableTile(x + step.dx, y + step.dy)) {
            sum += GetCornerHeight(*world, x + step.dx, y + step.dy);
            ++count;
        }
    }
    const int32_t height = GetCornerHeight(*world, x, y);
    const int32_t mean = count > 0 ? sum / count : height;
    // With height 10 and neighbours 14, 14, 13 and 12, the mean is 53 / 4 = 13 and the halfway
    // height is 11. A bias of 1 makes it 12; a bias of -1 makes it 10, which changes nothing.
    const int32_t smoothed = std::clamp(((height + mean) >> 1) + mBias, 0, 64);
    if (smoothed != height) {
        SetCornerHeight(*world, x, y, smoothed);
        InvalidateAround(x, y);
        for (const CornerStep& step : kCornerNeighbours)
            InvalidateAround(x + step.dx, y + step.dy);
    }
    // Runs even when the height stayed the same, since the slopes around the corner may still be
    // too steep.
    SmoothAround(x, y, -1);
}

void cDirtTool::MouseDrag(int32_t v, int32_t h, int16_t, const ToolEvent&) {
    // Without a record nothing may change: it could be neither charged nor undone.
    if (mIdle != 0 || mOverBudget != 0 || mRecord == nullptr)
        return;
    gToolDragLast = WorldPoint{v, h};
    for (mPass = 1; mPass <= kSmoothPasses; ++mPass) {
        // The offsets add up from pass to pass, so the passes wander away from the mouse; a pass
        // that lands off the plot is skipped but its offset stays. The next drag starts from the
        // mouse again.
        gToolDragLast.v += RandomSignedLowBiased(kSmoothScatter) * kWorldUnitsPerTile;
        gToolDragLast.h += RandomSignedLowBiased(kSmoothScatter) * kWorldUnitsPerTile;
        const int32_t x = gToolDragLast.Tile().x;
        const int32_t y = gToolDragLast.Tile().y;
        if (!IsPlayableTile(x, y))
            continue;
        // The neighbours go first, so that the two passes over the centre average heights already
        // smoothed.
        for (const CornerStep& step : kCornerNeighbours) {
            if (IsPlayableTile(x + step.dx, y + step.dy)) {
                mCurrentCorner = CTilePt(x + step.dx, y + step.dy);
                SmoothCorner();
            }
        }
        mCurrentCorner = CTilePt(x, y);
        SmoothCorner();
        SmoothCorner();
    }
    Commander::Broadcast(kCmdWorldChanged, 0);
    UpdateCost();
    PlayJackhammerSound();
}

void cDirtTool::UpdateCost() {
    if (mRecord == nullptr)
        return;
    const int32_t previous = mRecord->GetCost();
    // The earlier charge is taken off first, so the budget is tested against the whole gesture.
    // Going from 30 to 50 leaves 50 pending, not 80; if 50 is refused, the 30 is charged again and
    // the ground returns to the checkpoint.
    if (previous != 0)
        RemovePendingCost(previous);
    const int32_t cost = mRecord->ComputeCost();
    if (CanAfford(cost)) {
        AddPendingCost(cost);
        mOverBudget = 0;
        if (cRotatableWorld* world = GetEditedWorld())
            mCheckpoint.CopyFrom(*world);
        return;
    }
    PlayDeniedSound();
    mOverBudget = 1;
    if (previous != 0) {
        // What was paid for stays; the unaffordable change goes, so that nothing stands unpaid.
        AddPendingCost(previous);
        mRecord->SetCost(previous);
        RestoreCheckpoint();
        return;
    }
    // Nothing was charged before, so there is no paid state to return to: the whole gesture is
    // undone and its record dropped, leaving MouseUp nothing to hand over.
    mRecord->SetCost(0);
    mRecord->UndoIt();
    ForgetRecord();
}

void cDirtTool::MouseUp(int32_t, int32_t, int16_t, const ToolEvent&) {
    if (mIdle != 0)
        return;
    mOverBudget = 0;
    if (mRecord != nullptr) {
        if (ToolSet* tools = ToolSet::GetCurrent())
            tools->GetUndoManager().Add(mRecord);
        ForgetRecord();
    }
    mRecord = new TerrainUndoable(this);
    mRecord->AddReference();
    // Blocks drags and a repeated release until Begin starts the next gesture.
    mIdle = 1;
}

// Returns whether the key was taken, which is not always whether it did something: punctuation and
// 'o' without their modifier are swallowed, while a digit without it is refused.
bool cDirtTool::CharTyped(uint32_t character, uint32_t modifiers) {
    int16_t code = 0;
    const bool odd = (modifiers & 1) != 0;
    if (character >= '1' && character <= '9') {
        if (modifiers != 1)
            return false;
        // '1' sends the base code and '3' the base code plus 2.
        code = static_cast<int16_t>(kCmdTerrainRenderer + (character - '1'));
    } else if (character == ',' || character == '.' || character == '/') {
        if (!odd)
            return true;
        code =
            character == ',' ? kCmdGroundTuningComma : (character == '.' ? kCmdGroundTuningDot : kCmdGroundTuningSlash);
    } else if (character == 'o') {
        if (modifiers != 1)
            return true;
        code = kCmdToggleTerrainOverlay;
    } else {
        for (const auto& key : kTuningKeys) {
            if (static_cast<uint32_t>(key.character) == character)
                code = key.code;
        }
        // Zero means no match, so no entry of the key table may use code 0.
        if (code == 0)
            return false;
    }
    Commander::Broadcast(code, 0);
    return true;
}

bool cDirtTool::CommandKey(uint32_t character, int16_t flag) {
    // Passes modifier 1, which satisfies the digits, the punctuation and 'o' alike.
    return flag != 0 ? CharTyped(character, 1) : false;
}

void cDirtTool::StepStartCorner(int32_t step, int32_t limit) {
    cRotatableWorld* world = GetEditedWorld();
    const int32_t x = gToolDragStart.Tile().x;
    const int32_t y = gToolDragStart.Tile().y;
    // Off the plot the corner indexes nothing; under a building the ground must stay as it is.
    if (world == nullptr || mRecord == nullptr || !IsPlayableTile(x, y) || !CanEditCorner(*world, x, y))
        return;
    const int32_t height = GetCornerHeight(*world, x, y);
    // The sign of the step picks which side of the limit is allowed: step 1 with limit 64 moves 63
    // to 64, and a further call leaves it there.
    if (step > 0 ? height < limit : height > limit) {
        SetCornerHeight(*world, x, y, height + step);
        SmoothAround(x, y, -1);
    }
    Commander::Broadcast(kCmdWorldChanged, 0);
}
