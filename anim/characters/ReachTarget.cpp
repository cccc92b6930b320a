/*
 * Works out where a point held at an offset from a bone lies, afresh on each call.
 */
#include "anim/characters/ReachTarget.h"

#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"

Transform3D ReachTarget::GetWorldTransform() const {
    Transform3D world;
    MultiplyTransforms(&world, mOffset, mBone->GetWorldTransform());
    MultiplyTransforms(&world, world, mSkeleton->GetPlacement());
    return world;
}
