/*
 * Stateless arithmetic that turns headings, displacements and skill lengths into motion. Headings
 * run in eighths of a turn; both wrappers bring a value into range by whole turns of 8, and
 * HeadingOf and DirectionStep undo each other for a unit step.
 */
#include "anim/animator/MotionRules.h"
#include "resfile/base/MathConstants.h"

#include <cmath>

float WrapDirection(float direction) {
    // Infinity would never leave the loops below, since subtracting 8 does not change it.
    if (!std::isfinite(direction)) {
        return 0.0f;
    }
    while (direction >= 8.0f) {
        direction -= 8.0f;
    }
    while (direction < 0.0f) {
        direction += 8.0f;
    }
    return direction;
}

float WrapTurn(float turn) {
    if (!std::isfinite(turn)) {
        return 0.0f;
    }
    while (turn >= 4.0f) {
        turn -= 8.0f;
    }
    while (turn < -4.0f) {
        turn += 8.0f;
    }
    return turn;
}

float HeadingOf(float dx, float dy) {
    float phi = std::atan2(dx, dy);
    if (phi < 0.0f) {
        phi += kTwoPiFloat;
    }
    // With dx 1 and dy 0, phi is a quarter turn and the heading 4; with dx -1 it is 2 + 6 = 8,
    // wrapped to 0.
    return WrapDirection(2.0f + 8.0f * phi / kTwoPiFloat);
}

void DirectionStep(float direction, float* dx, float* dy) {
    const float theta = kTwoPiFloat * (direction + 6.0f) / 8.0f;
    *dx = std::sin(theta);
    *dy = std::cos(theta);
}

bool SnapsToTarget(float turn, float distance) {
    return std::fabs(turn) < 0.5f && distance < 2.0f;
}

TurnChoice ChooseTurn(float turn) {
    // Half turns are tested first, and a value on a boundary takes the smaller turn: -3 gives -2,
    // 1.5 gives 1.
    if (turn < -3.0f) {
        return {kEntryTurnMinus180, -4.0f};
    }
    if (turn > 3.0f) {
        return {kEntryTurnPlus180, 4.0f};
    }
    if (turn < -1.5f) {
        return {kEntryTurnMinus90, -2.0f};
    }
    if (turn < -0.5f) {
        return {kEntryTurnMinus45, -1.0f};
    }
    if (turn <= 0.5f) {
        return {kEntryTurnInPlace, 0.0f};
    }
    if (turn <= 1.5f) {
        return {kEntryTurnPlus45, 1.0f};
    }
    return {kEntryTurnPlus90, 2.0f};
}

float WalkSpeed(float distance, float durationMs, float scale) {
    // A practice at scale s plays its skill in duration / s, so the skill's distance is covered in that
    // many ticks: the person then moves as fast as its feet do.
    if (std::fabs(scale) <= kMotionEpsilon || std::fabs(durationMs) <= kMotionEpsilon) {
        return 0.0f;
    }
    // A 1000 ms skill at scale 2 takes 1000 / (2 * 50) = 10 ticks.
    const float ticks = durationMs / (scale * kAnimationTickLength);
    if (std::fabs(ticks) <= kMotionEpsilon) {
        return 0.0f;
    }
    return distance * kWorldUnitsPerSceneUnit / ticks;
}

int32_t ReachTableIndex(float height, int16_t posture) {
    int32_t index;
    if (height < 0.0f) {
        index = 8;
    } else if (height < 0.75f) {
        index = 0;
    } else if (height < 2.0f) {
        index = 2;
    } else if (height < 2.6666667f) {
        index = 4;
    } else if (height < 4.0f) {
        index = 6;
    } else {
        return -1;
    }
    // Height 1.0 picks 2, or 3 for posture 1.
    return posture == 1 ? index + 1 : index;
}
