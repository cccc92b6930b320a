// Where a bone of a person's figure stands on the lot, for the tests that watch figures move.
#pragma once

#include "XRD/Transform3D.h"
#include "anim/Bone.h"
#include "anim/TAnimator.h"

// The bone's origin through its world transform and the animator's placement: scene units, y up.
inline Vector3 BoneOnLot(const TAnimator& animator, const Bone& bone) {
    Vector3 local;
    TransformPoint(&local, Vector3{}, bone.GetWorldTransform());
    Vector3 at;
    TransformPoint(&at, local, animator.placement);
    return at;
}
