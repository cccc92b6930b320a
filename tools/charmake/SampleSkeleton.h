// The sample people's skeleton "adult": a pelvis "ROOT" with the spine and "HEAD" above it, and on
// each side upper arm, forearm, hand, thigh, calf and foot. Scene units, y up, the feet on y = 0 and
// the face toward +z.
#pragma once

#include "anim/Skeleton.h"

namespace charmake {

constexpr float kThighLength = 0.45f;
constexpr float kCalfLength = 0.45f;
// The ankle stands this high above the floor, the hip joints this far below the pelvis.
constexpr float kAnkleHeight = 0.05f;
constexpr float kHipDrop = 0.05f;
constexpr float kHipSide = 0.1f;
constexpr float kStandingPelvisHeight = kAnkleHeight + kCalfLength + kThighLength + kHipDrop;

// One reference, held by the caller.
Skeleton* MakeSampleSkeleton();

}  // namespace charmake
