/*
 * Builds a figure from a cloned skeleton and a render group, then shows it in two steps. Update
 * joins scale and placement into one transform, gives it to both skeleton and group, and poses the
 * bones; Render then copies the bones' transforms to the worn skins' references and draws the
 * group. DistanceFromFigure reads the references as Render left them, so a pose not yet rendered
 * does not count. Without a skeleton the character still accepts these calls, but has nothing to
 * pose, dress or reach with.
 */
#include "anim/characters/Character3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "XRD/objects/BoundingBox.h"
#include "XRD/objects/RenderGroup.h"
#include "XRD/objects/RenderMesh.h"
#include "XRD/objects/RenderRef.h"
#include "anim/characters/CharacterData.h"
#include "anim/characters/SuitInstance.h"
#include "anim/skeleton/Skeleton.h"
#include "resfile/timing/FrameClock.h"

Character3D::Character3D() = default;

// Both are given up through Release rather than delete, and either is null when Init did not get
// as far as making it.
Character3D::~Character3D() {
    if (mSkeleton != nullptr) {
        mSkeleton->Release();
    }
    if (mGroup != nullptr) {
        mGroup->Release();
    }
}

XRDResult Character3D::Init(CharacterData* data, Device3D* /*device*/, const char* skeletonName, const char* suitName,
                            const char* skillName) {
    // Made before the skeleton is looked up, so a character whose skeleton is not found still has
    // a group and Init still reports XRD_OK.
    mGroup = new RenderGroup;
    Skeleton* source = skeletonName != nullptr ? data->FindSkeleton(skeletonName)
                                               : (data->GetSkeletonCount() > 0 ? data->GetSkeleton(0) : nullptr);
    if (source == nullptr) {
        return XRD_OK;
    }
    mSkeleton = source->Clone();
    // Set before Dress, so that code run while dressing can already get from the skeleton to this
    // character.
    mSkeleton->owner = this;
    if (suitName != nullptr) {
        if (Suit* suit = data->FindSuit(suitName)) {
            mSkeleton->Dress(suit);
        }
    }
    if (skillName != nullptr) {
        if (Skill* skill = data->FindSkill(skillName)) {
            const float one = 1.0f;
            mSkeleton->StartPractice(skill, 1, &one, &one, static_cast<float>(gFrameClock.GetTime()));
        }
    }
    return XRD_OK;
}

// Replaces the earlier scale instead of multiplying it, and shows only from the next Update, where
// it is combined with the placement.
void Character3D::SetScale(float sx, float sy, float sz) {
    Matrix4 m;
    m.SetRows(Vector4{sx, 0, 0, 0}, Vector4{0, sy, 0, 0}, Vector4{0, 0, sz, 0}, Vector4{0, 0, 0, 1});
    mScale.SetMatrix(m);
}

Practice* Character3D::StartPractice(Skill* skill, int32_t priority, const float* scale, const float* weight,
                                     float time) {
    return mSkeleton != nullptr ? mSkeleton->StartPractice(skill, priority, scale, weight, time) : nullptr;
}

void Character3D::StopPractice(Practice* practice) {
    if (mSkeleton != nullptr) {
        mSkeleton->StopPractice(practice);
    }
}

void Character3D::Update(const Transform3D& placement, float time) {
    mPlacement = placement;
    Transform3D combined;
    // Scale comes first so that it does not stretch the position: with scale 2 and an unturned
    // placement at x = 10, a point at x = 1 lands at 12, not 22.
    MultiplyTransforms(&combined, mScale, mPlacement);
    if (mSkeleton != nullptr) {
        mSkeleton->SetPlacement(combined);
        mSkeleton->UpdateAndPose(time, 1, kIdentityTransform);
    }
    if (mGroup != nullptr) {
        mGroup->SetTransform(combined);
    }
}

XRDResult Character3D::Render(Viewport3D* viewport) {
    if (mGroup == nullptr) {
        return XRD_OK;
    }
    if (mSkeleton != nullptr) {
        for (int32_t i = 0; i < mSkeleton->GetWornCount(); ++i) {
            for (const SuitBinding& binding : mSkeleton->GetWorn(i)->GetBindings()) {
                if (binding.reference != nullptr) {
                    // The bone's transform goes in without the placement, which the group adds for
                    // all its skins.
                    binding.reference->SetTransform(binding.bone->GetWorldTransform());
                }
            }
        }
    }
    // Must follow the loop above: the render call tests these bounds, and old ones would describe
    // the previous pose.
    mGroup->UpdateBounds();
    return mGroup->RenderWithTransform(viewport, kRenderTestBounds);
}

float Character3D::DistanceFromFigure(const Vector3& scene) const {
    if (mSkeleton == nullptr || mGroup == nullptr) {
        return kNotOnFigure;
    }
    float nearest = kNotOnFigure;
    for (int32_t i = 0; i < mSkeleton->GetWornCount(); ++i) {
        for (const SuitBinding& binding : mSkeleton->GetWorn(i)->GetBindings()) {
            if (binding.reference == nullptr) {
                continue;
            }
            // The skin's box as drawn: at its bone, under the group's placement.
            Transform3D toScene;
            MultiplyTransforms(&toScene, binding.reference->GetTransform(), mGroup->GetTransform());
            Transform3D toSkin;
            const BoundingBox box = binding.reference->GetBounds();
            // A box whose minimum exceeds its maximum is empty, and a transform without an inverse
            // cannot take the point into the skin's space; both are passed over.
            if (box.minimum.x > box.maximum.x || toScene.GetInverse(&toSkin) != XRD_OK) {
                continue;
            }
            // The box's point nearest the scene point, measured back in the scene, where the units are
            // the same for every skin whatever its bone's scale.
            Vector3 local;
            TransformPoint(&local, scene, toSkin);
            // With a box from 0 to 2 in x, a local x of 5 becomes 2, while a point inside stays as
            // it is and gives distance 0. At a bone scale of 0.5 that gap of 3 measures 1.5 in the
            // scene.
            const Vector3 inside{std::clamp(local.x, box.minimum.x, box.maximum.x),
                                 std::clamp(local.y, box.minimum.y, box.maximum.y),
                                 std::clamp(local.z, box.minimum.z, box.maximum.z)};
            Vector3 back;
            TransformPoint(&back, inside, toScene);
            const Vector3 apart{back.x - scene.x, back.y - scene.y, back.z - scene.z};
            nearest = std::min(nearest, std::sqrt(apart.LengthSquared()));
        }
    }
    return nearest;
}

std::unique_ptr<ReachTarget> Character3D::CreateReachTarget(const char* boneName, const char* partName) {
    Bone* bone = mSkeleton != nullptr && boneName != nullptr ? mSkeleton->FindBone(boneName) : nullptr;
    if (bone == nullptr) {
        return nullptr;
    }
    // Each part: a turn about z, then a step along the turned bone.
    struct Part {
        const char* name;
        float turn;
        Vector3 step;
    };
    static const Part kParts[] = {
        {"Palm", 3.14159f, {0.5f, 0.0f, 0.0f}},
        {"Top", -1.570795f, {0.8f, 0.0f, 0.0f}},
        {"Shoulder", 3.14159f, {0.0f, 0.0f, 1.0f}},
    };
    Transform3D offset;
    if (partName != nullptr) {
        const Part* part = nullptr;
        for (const Part& p : kParts) {
            if (std::strcmp(p.name, partName) == 0) {
                part = &p;
            }
        }
        // The match is exact, including case, so "palm" ends here; a null part name skips the
        // lookup and leaves the offset as constructed.
        if (part == nullptr) {
            return nullptr;
        }
        // Axis 2 is z. For "Palm" the half turn points the bone's x backwards, so the step of 0.5
        // ends at about -0.5 on the unturned axis.
        offset.MakeAxisRotation(2, part->turn);
        Transform3D step;
        step.SetTranslation(part->step);
        offset.Multiply(step);
    }
    return std::make_unique<ReachTarget>(mSkeleton, bone, offset);
}
