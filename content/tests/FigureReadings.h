// What the tests that watch a person's figure read off it: where a bone stands on the lot, and the
// skill a practice plays.
#pragma once

#include <string>

#include "XRD/algebra/Transform3D.h"
#include "anim/animator/TAnimator.h"
#include "anim/skeleton/Bone.h"
#include "anim/skills/Practice.h"
#include "anim/skills/Skill.h"

// The bone's origin through its world transform and the animator's placement: scene units, y up.
inline Vector3 BoneOnLot(const TAnimator& animator, const Bone& bone) {
    Vector3 local;
    TransformPoint(&local, Vector3{}, bone.GetWorldTransform());
    Vector3 at;
    TransformPoint(&at, local, animator.placement);
    return at;
}

// The name of the practice's skill; "" without a practice or a skill.
inline std::string SkillOf(const Practice* practice) {
    return practice != nullptr && practice->GetSkill() != nullptr ? practice->GetSkill()->GetName() : "";
}
