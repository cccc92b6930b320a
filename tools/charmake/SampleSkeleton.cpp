#include "tools/charmake/SampleSkeleton.h"

#include <memory>
#include <string>

#include "resfile/base/MathConstants.h"
#include "tools/charmake/SampleSkills.h"

namespace charmake {

namespace {

void Add(Skeleton* skeleton, const std::string& name, const std::string& parent, Vector3 metres,
         Quaternion rotation = Quaternion(0.0f, 0.0f, 0.0f, 1.0f)) {
    auto bone = std::make_unique<Bone>();
    bone->SetName(name);
    // The root's parent line is present in the file but names no bone.
    bone->SetParentName(parent);
    bone->translation = InScene(metres);
    bone->rotation = rotation;
    skeleton->AddBone(std::move(bone));
}

}  // namespace

Quaternion HeadRestRotation() {
    return AxisQuaternion(2, kPiFloat / 2.0f);
}

Quaternion ThenRotate(const Quaternion& first, const Quaternion& then) {
    // The matrices hold the usual ones' rows, applied to row vectors: the first rotation's matrix comes
    // first in the product, and so its quaternion.
    const Quaternion& a = first;
    const Quaternion& b = then;
    return Quaternion(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

Skeleton* MakeSampleSkeleton() {
    auto* skeleton = new Skeleton;
    skeleton->AddRef();
    skeleton->SetName("adult");
    Add(skeleton, "ROOT", "NULL", {0.0f, kStandingPelvisHeight, 0.0f});
    Add(skeleton, "SPINE", "ROOT", {0.0f, 0.2f, 0.0f});
    Add(skeleton, "HEAD", "SPINE", {0.0f, 0.36f, 0.0f}, HeadRestRotation());
    for (const char* side : {"L", "R"}) {
        const std::string s = side;
        // Facing +z with y up in a left-handed scene, a person's left lies toward -x.
        const float x = s == "L" ? -1.0f : 1.0f;
        Add(skeleton, s + "_UPPERARM", "SPINE", {0.2f * x, 0.31f, 0.0f});
        Add(skeleton, s + "_FOREARM", s + "_UPPERARM", {0.0f, -0.3f, 0.0f});
        Add(skeleton, s + "_HAND", s + "_FOREARM", {0.0f, -0.27f, 0.0f});
        Add(skeleton, s + "_THIGH", "ROOT", {kHipSide * x, -kHipDrop, 0.0f});
        Add(skeleton, s + "_CALF", s + "_THIGH", {0.0f, -kThighLength, 0.0f});
        Add(skeleton, s + "_FOOT", s + "_CALF", {0.0f, -kCalfLength, 0.0f});
    }
    return skeleton;
}

}  // namespace charmake
