// The person animation controller: walks a person along its route points and plays its animations.
// Stand-in: holds its state and saved record and moves nothing; the animation system's skeletal motion
// replaces it.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/world/CTilePt.h"

class ReconStream;

class TAnimator {
public:
    // Route points a saved controller may hold; a record claiming more is refused.
    static constexpr int16_t kMaxRoutePoints = 4096;
    static constexpr int32_t kEventRingSize = 16;

    TAnimator() = default;
    ~TAnimator() = default;

    // Stops all motion and animation and empties the event ring; the position becomes unknown.
    void Reset();
    // Forget position and direction; they are taken from the person at the next update.
    void InvalidatePosition() { positionKnown = false; }
    // The target becomes the current position; not walking.
    void StopWalk();
    int16_t IsWalking() const { return walking ? 1 : 0; }

    void EmptyAnimationHook(const char* /*name*/) {}
    void EmptyRouteHook(const WorldPoint& /*point*/) {}

    // f32 h, f32 v, f32 direction, s16 route index, s16 point count, per point s32 h then s32 v; from
    // version 13 also s32 event count and s32 animating flag.
    void Reconstitute(ReconStream& stream, uint32_t version);

    float h = 0.0f;
    float v = 0.0f;
    float direction = 0.0f;
    float targetH = 0.0f;
    float targetV = 0.0f;
    bool positionKnown = false;
    bool walking = false;
    int16_t routeIndex = -1;
    std::vector<WorldPoint> route;
    int32_t eventCount = 0;
    int32_t animating = 0;
};
