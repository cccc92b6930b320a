/*
 * Hands out a bone's world transform after its skeleton has worked out anything pending, and
 * searches the bone tree by name.
 */
#include "anim/skeleton/Bone.h"

#include "anim/skeleton/Skeleton.h"

const Transform3D& Bone::GetWorldTransform() const {
    // A bone outside a skeleton has nothing pending and returns world_ as stored.
    if (skeleton != nullptr) {
        skeleton->FinishPose();
    }
    return world_;
}

Bone* Bone::FindByName(const std::string& name) {
    // Siblings iteratively, children recursively: a long sibling chain costs no stack.
    for (Bone* bone = this; bone != nullptr; bone = bone->nextSibling) {
        if (bone->name_ == name) {
            return bone;
        }
        if (bone->firstChild != nullptr) {
            if (Bone* found = bone->firstChild->FindByName(name)) {
                return found;
            }
        }
    }
    return nullptr;
}
