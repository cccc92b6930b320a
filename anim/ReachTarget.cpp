/*
 * Finds a reach target's place in the world by applying its offset, then the bone's transform,
 * then the skeleton's placement.
 */
#include "anim/ReachTarget.h"

#include "anim/Bone.h"
#include "anim/Skeleton.h"

Transform3D ReachTarget::GetWorldTransform() const {
    Transform3D world;
    MultiplyTransforms(&world, mOffset, mBone->GetWorldTransform());
    MultiplyTransforms(&world, world, mSkeleton->GetPlacement());
    return world;
}
