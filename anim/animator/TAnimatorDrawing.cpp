// Drawing the person: its figure lit by its rig, its head in the open pie menu, and the screen points of
// its hands and over its head.
#include "anim/animator/TAnimator.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "XRD/objects/RenderGroup.h"
#include "XRD/objects/RenderRef.h"
#include "XRD/viewport/Viewport3D.h"
#include "anim/animator/AnimationSystem.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/ReachTarget.h"
#include "anim/characters/SuitInstance.h"
#include "anim/person/PieMenuHead.h"
#include "anim/person/cXPerson.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "framework/gfx/controls/cIJXPieMenu.h"
#include "resfile/base/MathConstants.h"
#include "resfile/timing/CycleStopwatch.h"
#include "sim/object/ObjectDrawContext.h"
#include "sim/object/cXObject.h"
#include "sim/world/SceneScale.h"

namespace {

// The head in an open pie menu: this many pixels above the menu's centre, at this screen depth, scaled by
// kHeadScale / 2^zoom.
constexpr float kHeadAboveCentre = 14.0f;
constexpr float kHeadDepth = 500.0f;
constexpr float kHeadScale = 12.0f;
// The points over the head that headlines and the selection marker are drawn at, in scene units above
// the head bone: just over the head, and clear of it.
constexpr const char* kHeadBone = "HEAD";
constexpr float kOverHead = 0.35f;
constexpr float kHighOverHead = 2.1f;

}  // namespace

bool TAnimator::GetHandLocation(ObjectDrawContext& context, int16_t hand) const {
    if (hand < 0 || hand > 2 || context.surface == nullptr) {
        return false;
    }
    Vector3 at;
    if (const ReachTarget* target = reachTargets[hand == 0 ? 0 : 1].get()) {
        at = target->GetPosition();
    } else {
        // Without a figure every hand is where the person stands.
        if (!IsPositionKnown()) {
            return false;
        }
        at = Vector3{kSceneUnitsPerWorldUnit * v, placement.GetTranslation().y, kSceneUnitsPerWorldUnit * h};
    }
    const float scene[3] = {at.x, at.y, at.z};
    return context.surface->PlaceAtScene(context, scene);
}

bool TAnimator::GetHeadLocation(ObjectDrawContext& context, int32_t point) const {
    Skeleton* skeleton = character != nullptr ? character->GetSkeleton() : nullptr;
    const Bone* head = skeleton != nullptr ? skeleton->FindBone(kHeadBone) : nullptr;
    if (head == nullptr || context.surface == nullptr || (point != 1 && point != 2)) {
        return false;
    }
    Vector3 local;
    TransformPoint(&local, Vector3{}, head->GetWorldTransform());
    Vector3 world;
    TransformPoint(&world, local, placement);
    const float scene[3] = {world.x, world.y + (point == 1 ? kOverHead : kHighOverHead), world.z};
    return context.surface->PlaceAtScene(context, scene);
}

void TAnimator::Draw(const PersonDrawRecord& record) {
    CycleStopwatch& timer = GetAnimatorStopwatch();
    timer.Start();
    if (record.viewport != nullptr && character != nullptr) {
        if (record.placeLights != nullptr && record.rig != nullptr) {
            record.placeLights(record.rig, character->GetPlacement().GetTranslation(),
                               record.fullBrightness ? 1.0f : record.intensity);
        }
        const bool lit = record.placeLights != nullptr && record.rig != nullptr;
        character->Render(record.viewport);
        auto* person = dynamic_cast<cXPerson*>(person_);
        if (person != nullptr && person->IsSelected() && GetPieMenuHeadState().menu != nullptr) {
            DrawHead(record);
        }
        // The rig leaves the viewport once the person is drawn (rather than being attached again), so
        // that no lamp or ambient of this person's lights the next one.
        if (lit && record.removeLights != nullptr) {
            record.removeLights(record.rig);
        }
    }
    timer.Stop();
}

void TAnimator::DrawHead(const PersonDrawRecord& record) {
    cIJXPieMenu* menu = GetPieMenuHeadState().menu;
    Skeleton* skeleton = character->GetSkeleton();
    if (record.screenToScene == nullptr || skeleton == nullptr) {
        return;
    }
    const int32_t direction = PieMenuHeadDirection(menu->GetSelection(), menu->GetItemCount());
    // Its own small generator: drawing must not move the simulation's random sequence.
    static uint32_t seed = 12345;
    auto jitter = [] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>(static_cast<int32_t>((seed >> 16) % 2000) - 1000) / 30000.0f;
    };
    const float ja = jitter();
    const float jb = jitter();
    float turn = 0.0f;
    float tilt = 0.0f;
    PieMenuHeadAngles(ja, jb, menu->GetLastAngle(), menu->GetLastDistance(), direction, &turn, &tilt);

    // Over the menu's centre, a little above it, at a fixed depth in front of the scene.
    Vector4 centre;
    TransformPoint4(&centre,
                    Vector4{static_cast<float>(menu->GetCentreX()),
                            static_cast<float>(menu->GetCentreY()) - kHeadAboveCentre, kHeadDepth, 1.0f},
                    *record.screenToScene);
    const float w = centre.w != 0.0f ? centre.w : 1.0f;
    Transform3D head;
    head.SetUniformScale(kHeadScale / static_cast<float>(1 << std::clamp(record.zoom, 1, 3)));
    for (const auto& [axis, angle] :
         {std::pair{1, turn + 0.05f * kPiFloat}, std::pair{2, kPiFloat / 2.0f},
          std::pair{1, tilt - (static_cast<float>(record.rotation) - 0.5f) * kPiFloat / 2.0f}}) {
        Transform3D rotation;
        rotation.MakeAxisRotation(axis, angle);
        Transform3D turned;
        MultiplyTransforms(&turned, head, rotation);
        head = turned;
    }
    Transform3D move;
    move.SetTranslation(Vector3{centre.x / w, centre.y / w, centre.z / w});
    Transform3D placed;
    MultiplyTransforms(&placed, head, move);

    // Lit evenly, whatever the room's light.
    const uint32_t ambient = record.viewport->GetAmbientLight();
    record.viewport->SetAmbientLight(1.0f, 1.0f, 1.0f, 1.0f);
    for (int32_t i = 0; i < skeleton->GetWornCount(); ++i) {
        for (const SuitBinding& binding : skeleton->GetWorn(i)->GetBindings()) {
            if (binding.reference == nullptr || binding.bone == nullptr || binding.bone->GetName() != kHeadBone) {
                continue;
            }
            const Transform3D kept = binding.reference->GetTransform();
            binding.reference->SetTransform(placed);
            binding.reference->RenderWithTransform(record.viewport, kRenderTestBounds);
            binding.reference->SetTransform(kept);
        }
    }
    record.viewport->SetAmbientLight(ambient);
}

void TAnimator::GetScreenBounds(int32_t bounds[4]) const {
    const RenderGroup* group = character != nullptr ? character->GetRenderGroup() : nullptr;
    const JXRect rect = group != nullptr ? group->GetScreenRect() : kEmptyScreenRect;
    bounds[0] = rect.left;
    bounds[1] = rect.top;
    bounds[2] = rect.right;
    bounds[3] = rect.bottom;
}
