// A point on a hand that a reach aims at: a bone and an offset from it.
#pragma once

#include "XRD/algebra/Transform3D.h"

class Bone;
class Skeleton;

class ReachTarget {
public:
    ReachTarget(Skeleton* skeleton, Bone* bone, const Transform3D& offset)
        : mSkeleton(skeleton), mBone(bone), mOffset(offset) {}

    // offset x the bone's world transform x the skeleton's placement.
    Transform3D GetWorldTransform() const;
    // In scene units.
    Vector3 GetPosition() const { return GetWorldTransform().GetTranslation(); }

    Bone* GetBone() const { return mBone; }

private:
    Skeleton* mSkeleton;
    Bone* mBone;
    Transform3D mOffset;
};
