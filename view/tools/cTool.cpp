/*
 * Supplies the shared behaviour of the tools: sound throttling, naming and charging. A pending
 * cost accumulates during an edit, CanAfford counts it against the funds, and CommitCost settles
 * it.
 */
#include "view/tools/cTool.h"

#include <cstdio>

#include "resfile/base/PString.h"
#include "resfile/timing/FrameClock.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectSounds.h"
#include "view/tools/ToolCursor.h"

cTool* gCurrentTool = nullptr;
WorldPoint gToolDragStart;
WorldPoint gToolDragLast;

void cTool::Activate() {
    SetToolCursor(0);
}

uint8_t* cTool::GetName(char* buffer) {
    std::snprintf(buffer, 256, "Tool #(%d)", static_cast<int>(GetToolId()));
    auto* name = reinterpret_cast<uint8_t*>(buffer);
    CToPStr(name);
    return name;
}

void cTool::PlayThrottled(uint32_t& lastTime, const char* wave) {
    const uint32_t now = gFrameClock.GetTime();
    // Only a played sound moves the time: after one at 1000, calls up to 1400 are silent without
    // prolonging the wait, and 1401 plays.
    if (now > lastTime + kToolSoundInterval) {
        (void)GetObjectSounds().PlayByName(wave);
        lastTime = now;
    }
}

void cTool::PlayDeniedSound() {
    PlayThrottled(mDeniedSoundTime, "denied.wav");
}

void cTool::PlayCashSound() {
    PlayThrottled(mCashSoundTime, "cashreg.wav");
}

void cTool::PlayExplodeSound() {
    PlayThrottled(mExplodeSoundTime, "explode.wav");
}

void cTool::PlayJackhammerSound() {
    PlayThrottled(mJackhammerSoundTime, "jackhammer.wav");
}

bool cTool::CanAfford(int32_t cost) const {
    // With funds 100 and 30 pending, a cost of 70 passes and 71 does not. Without a simulator the
    // funds count as 0.
    const int64_t funds = gCurrentSimulator != nullptr ? gCurrentSimulator->GetFunds() : 0;
    // Summed wide: a huge cost must not wrap round into an affordable one.
    return funds >= static_cast<int64_t>(cost) + mPendingCost;
}

int16_t cTool::CommitCost() {
    int16_t result = 0;
    if (gCurrentSimulator != nullptr)
        result = gCurrentSimulator->SetFunds(gCurrentSimulator->GetFunds() - mPendingCost);
    // Cleared whatever SetFunds answered, so the same cost is not charged again by the next
    // commit.
    mPendingCost = 0;
    return result;
}
