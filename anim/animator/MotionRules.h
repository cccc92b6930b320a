// The arithmetic of a person's motion: headings in eighths of a turn, the turn skill for a change of
// heading, walking speed from a skill's stride, and the reach skill for a height.
#pragma once

#include <cstdint>

#include "sim/world/SceneScale.h"

// Animation-name entries of the person's table: posture bases, turns, walking.
enum AnimatorEntry : int16_t {
    kEntrySitBase = 64,
    kEntryLieBase = 65,
    kEntryStandBase = 66,
    kEntryTurnPlus180 = 67,
    kEntryTurnMinus180 = 68,
    kEntryTurnPlus90 = 69,
    kEntryTurnMinus90 = 70,
    kEntryTurnPlus45 = 71,
    kEntryTurnMinus45 = 72,
    kEntryTurnInPlace = 73,
    kEntryWalkStart = 82,
    kEntryWalkLoop = 83,
    kEntrySlowWalk = 85,
    kEntryFinalStep = 86,
};

// Below this a length, a duration or a scale counts as zero.
constexpr float kMotionEpsilon = 1e-6f;
// Milliseconds of animation time per simulator tick.
constexpr float kAnimationTickLength = 50.0f;

// Into [0, 8).
float WrapDirection(float direction);
// Into [-4, 4).
float WrapTurn(float turn);
// The heading of a displacement (dx along x, dy along y) in world units.
float HeadingOf(float dx, float dy);

// The unit step (along x, along y) of moving with heading `direction`.
void DirectionStep(float direction, float* dx, float* dy);

// A change of heading strictly below half an eighth, with the target strictly nearer than two world
// units, is taken at once instead of being turned.
bool SnapsToTarget(float turn, float distance);

struct TurnChoice {
    int16_t entry;
    // What the skill itself turns, in eighths.
    float amount;
};
// The turn skill for a change of heading already wrapped into [-4, 4).
TurnChoice ChooseTurn(float turn);

// World units a walking skill moves per tick: its distance (scene units) over the ticks its practice
// takes to play it once, its duration (ms) divided by the playback scale. A skill that takes no time,
// or plays at no speed, does not move.
float WalkSpeed(float distance, float durationMs, float scale);

// Which of the ten reach skills reaches `height` world units above the floor (posture 1 takes the
// sitting form, one above); -1 when nothing reaches that high.
int32_t ReachTableIndex(float height, int16_t posture);
