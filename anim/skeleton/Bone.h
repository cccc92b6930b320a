// One joint of a skeleton: its place in the bone tree, its pose (translation and rotation relative to
// its parent) and the world transform the pose gives it.
#pragma once

#include <cstdint>
#include <string>

#include "XRD/algebra/Transform3D.h"
#include "XRD/algebra/Vector.h"
#include "anim/skeleton/Quaternion.h"

class Skeleton;

class Bone {
public:
    void SetName(const std::string& name) { name_ = name; }
    void SetParentName(const std::string& name) { parentName_ = name; }
    const std::string& GetName() const { return name_; }
    const std::string& GetParentName() const { return parentName_; }

    // The moves and the pose its skeleton left pending are worked out first.
    const Transform3D& GetWorldTransform() const;
    // The place in its skeleton's bones, in the order added.
    int32_t GetIndex() const { return index_; }

    // Pre-order search from this bone: itself, its first child's subtree, then its next sibling.
    // Names compare exactly.
    Bone* FindByName(const std::string& name);

    Skeleton* skeleton = nullptr;
    Bone* nextSibling = nullptr;
    Bone* parent = nullptr;
    Bone* firstChild = nullptr;

    // What the practices left: moves a skeleton keeps pending (Skeleton::UpdateAndPose) reach them at
    // Skeleton::FinishMoves or when a world transform is read.
    Vector3 translation;
    Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    // Kept in the character files and written back as read.
    int32_t fileWord1 = 1;
    int32_t fileWord2 = 1;

private:
    friend class Skeleton;
    Transform3D world_;
    int32_t index_ = 0;
    std::string name_;
    std::string parentName_;
};
