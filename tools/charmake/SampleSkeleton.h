// The sample people's skeleton "adult": a pelvis "ROOT" with the spine and "HEAD" above it, and on
// each side upper arm, forearm, hand, thigh, calf and foot. Designed in metres, written in scene units
// (kSceneUnitsPerMetre), y up, the feet on y = 0, the face toward +z and the person's left toward -x
// (the scene is left-handed).
#pragma once

#include "anim/skeleton/Quaternion.h"
#include "anim/skeleton/Skeleton.h"

namespace charmake {

// The scene has 3 units a tile and a tile is a metre across: every length the designs give in metres
// is written times this.
constexpr float kSceneUnitsPerMetre = 3.0f;

// Metres.
constexpr float kThighLength = 0.45f;
constexpr float kCalfLength = 0.45f;
// The ankle stands this high above the floor, the hip joints this far below the pelvis.
constexpr float kAnkleHeight = 0.05f;
constexpr float kHipDrop = 0.05f;
constexpr float kHipSide = 0.1f;
constexpr float kStandingPelvisHeight = kAnkleHeight + kCalfLength + kThighLength + kHipDrop;

// A length or place in metres as written.
inline Vector3 InScene(const Vector3& metres) {
    return Vector3{metres.x * kSceneUnitsPerMetre, metres.y * kSceneUnitsPerMetre, metres.z * kSceneUnitsPerMetre};
}

// The meshes worn on "HEAD" are modelled lying along +x, the crown toward +x and the face toward +z,
// as the head shown in an open pie menu expects; the bone's rest rotation, a quarter turn about z,
// stands them up on the body. Every skill's "HEAD" rotation starts from it.
Quaternion HeadRestRotation();

// The rotation `first` followed by `then`, as the bones compose them (row vectors).
Quaternion ThenRotate(const Quaternion& first, const Quaternion& then);

// One reference, held by the caller.
Skeleton* MakeSampleSkeleton();

}  // namespace charmake
