#include "tools/charmake/SampleSkeleton.h"

#include <memory>
#include <string>

namespace charmake {

namespace {

void Add(Skeleton* skeleton, const std::string& name, const std::string& parent, Vector3 translation) {
    auto bone = std::make_unique<Bone>();
    bone->SetName(name);
    // The root's parent line is present in the file but names no bone.
    bone->SetParentName(parent);
    bone->translation = translation;
    skeleton->AddBone(std::move(bone));
}

}  // namespace

Skeleton* MakeSampleSkeleton() {
    auto* skeleton = new Skeleton;
    skeleton->AddRef();
    skeleton->SetName("adult");
    Add(skeleton, "ROOT", "NULL", {0.0f, kStandingPelvisHeight, 0.0f});
    Add(skeleton, "SPINE", "ROOT", {0.0f, 0.25f, 0.0f});
    Add(skeleton, "HEAD", "SPINE", {0.0f, 0.5f, 0.0f});
    for (const char* side : {"L", "R"}) {
        const std::string s = side;
        const float x = s == "L" ? 1.0f : -1.0f;
        Add(skeleton, s + "_UPPERARM", "SPINE", {0.2f * x, 0.42f, 0.0f});
        Add(skeleton, s + "_FOREARM", s + "_UPPERARM", {0.0f, -0.3f, 0.0f});
        Add(skeleton, s + "_HAND", s + "_FOREARM", {0.0f, -0.27f, 0.0f});
        Add(skeleton, s + "_THIGH", "ROOT", {kHipSide * x, -kHipDrop, 0.0f});
        Add(skeleton, s + "_CALF", s + "_THIGH", {0.0f, -kThighLength, 0.0f});
        Add(skeleton, s + "_FOOT", s + "_CALF", {0.0f, -kCalfLength, 0.0f});
    }
    return skeleton;
}

}  // namespace charmake
