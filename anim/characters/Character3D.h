// One drawable character: its own copy of a template skeleton, dressed in suits, placed and scaled
// in the scene, moved by the practices of its skeleton and drawn as a group of skin meshes.
#pragma once

#include <cstdint>
#include <memory>

#include "XRD/algebra/Transform3D.h"
#include "XRD/algebra/Vector.h"
#include "XRD/diagnostics/XRDResult.h"
#include "anim/characters/ReachTarget.h"

class CharacterData;
class Device3D;
class Practice;
class RenderGroup;
class Skeleton;
class Skill;
class TAnimator;
class Viewport3D;

class Character3D {
public:
    Character3D();
    ~Character3D();
    Character3D(const Character3D&) = delete;
    Character3D& operator=(const Character3D&) = delete;

    // Clones the named skeleton (the first loaded when the name is null), dresses the named suit and
    // starts the named skill; a name that is not found skips its step. The suits' meshes were made for
    // the device by the data's factory: the device is not kept.
    XRDResult Init(CharacterData* data, Device3D* device, const char* skeletonName, const char* suitName,
                   const char* skillName);
    void SetScale(float sx, float sy, float sz);
    Practice* StartPractice(Skill* skill, int32_t priority, const float* scale, const float* weight, float time);
    void StopPractice(Practice* practice);
    // Places the character, advances its practices to `time` and poses its bones.
    void Update(const Transform3D& placement, float time);
    // Each worn skin's reference follows its bone; the group is bounded anew and rendered.
    XRDResult Render(Viewport3D* viewport);
    // Null when the bone does not exist or the part name is not one of "Palm", "Top" and "Shoulder"
    // (or null for the bone itself).
    std::unique_ptr<ReachTarget> CreateReachTarget(const char* boneName, const char* partName);
    // How far a scene point lies from the figure as last drawn: from the nearest box of a worn skin at its
    // bone, in scene units, 0 inside one; kNotOnFigure without a skin drawn. A click on the view finds the
    // person whose figure it hit by this, wherever the figure sits, lies or leans.
    float DistanceFromFigure(const Vector3& scene) const;
    static constexpr float kNotOnFigure = 1e30f;

    Skeleton* GetSkeleton() const { return mSkeleton; }
    RenderGroup* GetRenderGroup() const { return mGroup; }
    const Transform3D& GetPlacement() const { return mPlacement; }
    TAnimator* owner = nullptr;

private:
    Skeleton* mSkeleton = nullptr;
    RenderGroup* mGroup = nullptr;
    Transform3D mPlacement;
    Transform3D mScale;
};
