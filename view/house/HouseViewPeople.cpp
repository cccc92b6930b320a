// The people's pass: every person drawn by its animation controller into the people's viewport with the
// view's lighting rig placed at the person; a frame whose people would be drawn as they were keeps them.

#include <algorithm>
#include <cstddef>

#include "XRD/device/AnimDevice.h"
#include "XRD/lights/Light.h"
#include "XRD/viewport/Viewport3D.h"
#include "anim/animator/TAnimator.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/SuitInstance.h"
#include "anim/person/PieMenuHead.h"
#include "anim/person/cXPerson.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "host/DepthValues.h"
#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "view/drawing/DrawingKeyBytes.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/geometry/LotTiles.h"
#include "view/house/HouseViewer.h"
#include "view/lighting/RigAtPerson.h"
#include "view/people/AnimationBrowserPreview.h"
#include "view/people/cAnimDeviceSub.h"

namespace {

void AppendTransform(std::vector<uint8_t>& key, const Transform3D& transform) {
    AppendKeyBytes(key, transform.matrix);
    AppendKeyBytes(key, transform.kind);
}

// The whole depth surface, row after row; empty when it cannot be read.
std::vector<uint16_t> CopyDepth(IDirectDrawSurface* depth) {
    DDSURFACEDESC desc;
    if (depth == nullptr || depth->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK)
        return {};
    const int32_t width = depth->Width();
    std::vector<uint16_t> copy(static_cast<size_t>(width) * static_cast<size_t>(depth->Height()));
    for (int32_t y = 0; y < depth->Height(); ++y)
        std::copy_n(depth->Row(y), width, copy.begin() + static_cast<ptrdiff_t>(y) * width);
    depth->Unlock(nullptr);
    return copy;
}

// What of the person shows: whether its draw changed the depth anywhere inside its bounds (compared with
// `before`), and the nearest depth it left there. When the depth cannot be read it counts as shown, with
// nothing nearer.
CensoredShowing ShowingOf(const cXObject* person, IDirectDrawSurface* depth, const std::vector<uint16_t>& before,
                          const int32_t bounds[4]) {
    DDSURFACEDESC desc;
    if (bounds[0] >= bounds[2])
        return CensoredShowing{person, false, kEmptyDepth};
    if (before.empty() || depth->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK)
        return CensoredShowing{person, true, 0};
    CensoredShowing showing{person, false, kEmptyDepth};
    const int32_t width = depth->Width();
    for (int32_t y = std::max(bounds[1], 0); y < std::min(bounds[3], depth->Height()); ++y) {
        const uint16_t* row = depth->Row(y);
        const uint16_t* old = before.data() + static_cast<ptrdiff_t>(y) * width;
        for (int32_t x = std::max(bounds[0], 0); x < std::min(bounds[2], width); ++x) {
            if (row[x] == old[x])
                continue;
            showing.shown = true;
            showing.nearest = std::min(showing.nearest, row[x]);
        }
    }
    depth->Unlock(nullptr);
    return showing;
}

}  // namespace

template <typename Each>
void HouseViewer::ForEachDrawnPerson(ViewDrawContext& context, Each each) {
    ObjectModule* module = house_ != nullptr ? house_->GetObjectModule() : nullptr;
    if (module == nullptr)
        return;
    // A copy: drawing a person may change the list.
    const std::vector<cXObject*> people = module->GetPeople();
    for (cXObject* person : people) {
        const WorldPoint& position = person->GetPosition();
        CTilePt tile(position.h >> 4, position.v >> 4, person->GetData(kDataLevel));
        if (!IsInnerTile(tile.x, tile.y))
            continue;
        tile = tile.Rotate(rotation_);
        context.shade = GetTileLight(tile.x, tile.y);
        each(person, context);
    }
}

void HouseViewer::DrawPerson(cXObject* object, const ViewDrawContext& context) {
    auto* person = dynamic_cast<cXPerson*>(object);
    if (person == nullptr) {
        return;
    }
    RigAtPerson rig{lightingRig_, viewport_, context.camera};
    PersonDrawRecord record;
    record.viewport = viewport_;
    record.placeLights = lightingRig_ != nullptr ? PlaceRigAtPerson : nullptr;
    record.removeLights = TakeRigFromPerson;
    record.rig = &rig;
    record.fullBrightness = (person->GetFlags() & 3) != 0;
    record.intensity = context.shade;
    record.screenToScene = context.camera != nullptr ? &context.camera->GetScreenToScene() : nullptr;
    record.zoom = zoom_;
    record.rotation = rotation_;
    person->Animator().Draw(record);
}

std::vector<uint8_t> HouseViewer::PeopleDrawKey() {
    std::vector<uint8_t> key;
    AppendKeyBytes(key, viewport_->GetRect());
    AppendTransform(key, viewport_->GetViewTransform());
    AppendTransform(key, viewport_->GetProjectionTransform());
    AppendTransform(key, viewport_->GetWorldTransform());
    AppendKeyBytes(key, originX_);
    AppendKeyBytes(key, originY_);
    AppendKeyBytes(key, zoom_);
    AppendKeyBytes(key, rotation_);
    ViewDrawContext context(*this);
    ForEachDrawnPerson(context, [&](cXObject* object, const ViewDrawContext& drawn) {
        auto* person = dynamic_cast<cXPerson*>(object);
        const Character3D* character = person != nullptr ? person->Animator().character.get() : nullptr;
        AppendKeyBytes(key, object);
        AppendKeyBytes(key, character);
        if (character == nullptr)
            return;
        const float intensity = (person->GetFlags() & 3) != 0 ? 1.0f : drawn.shade;
        AppendKeyBytes(key, intensity);
        AppendTransform(key, character->GetPlacement());
        if (lightingRig_ != nullptr) {
            RigAtPerson rig{lightingRig_, viewport_, drawn.camera};
            PlaceRigAtPerson(&rig, character->GetPlacement().GetTranslation(), intensity);
        }
        for (const Light* light : viewport_->GetLights())
            AppendKeyBytes(key, light->GetDescription());
        AppendKeyBytes(key, viewport_->GetAmbientLight());
        if (lightingRig_ != nullptr) {
            RigAtPerson rig{lightingRig_, viewport_, drawn.camera};
            TakeRigFromPerson(&rig);
        }
        if (const Skeleton* skeleton = character->GetSkeleton()) {
            for (int32_t i = 0; i < skeleton->GetWornCount(); ++i) {
                for (const SuitBinding& binding : skeleton->GetWorn(i)->GetBindings()) {
                    AppendKeyBytes(key, binding.reference);
                    if (binding.reference != nullptr && binding.bone != nullptr)
                        AppendTransform(key, binding.bone->GetWorldTransform());
                }
            }
        }
    });
    return key;
}

bool HouseViewer::MayKeepPeople(const std::vector<uint8_t>& key) {
    if (!peopleDrawnKnown_ || key != peopleKey_ || smoothScrolling_ || GetDamageAge() != 1 ||
        HasAnimationBrowserPreview() || GetPieMenuHeadState().menu != nullptr)
        return false;
    for (int32_t which = 0; which < kDamageDisplayCount; ++which) {
        if (damageDisplay_[which] != 0)
            return false;
    }
    // What this frame restores and what the screen took last frame (what was drawn over the picture)
    // must lie clear of the people.
    if (peopleDrawn_.Overlaps(viewport_->GetDamageList(1)) || peopleDrawn_.Overlaps(device_->GetDamageList(1)) ||
        peopleDrawn_.Overlaps(viewport_->GetCurrentDamageList()))
        return false;
    // A dynamic object last drawn over the people is likely drawn there again. One that drew nothing
    // (the people themselves, drawn by this pass, stay dynamic for good) or drew elsewhere is left to the
    // dynamic redraw, which draws the people after all when it draws over them.
    for (cXObject* object : dynamicObjects_) {
        if (IsCursorPart(object))
            continue;
        const DrawRect& bounds = object->GetScreenRect();
        if (bounds.IsEmpty())
            continue;
        const JXRect r{bounds.left + originX_, bounds.top + originY_, bounds.right + originX_,
                       bounds.bottom + originY_};
        if (peopleDrawn_.Overlaps(r))
            return false;
    }
    return true;
}

void HouseViewer::PeoplePass() {
    if (keepingPeople_) {
        ++framesPeopleKept_;
        return;
    }
    if (viewport_ == nullptr || viewport_->BeginScene(true) != XRD_OK)
        return;
    // Where the people draw is gathered apart from what else the viewport's newest list holds.
    XRDDamageList others;
    std::swap(others, viewport_->GetCurrentDamageList());
    // The preview draws what no key tells of: its place is restored by the next frame as ever.
    const bool previewed = HasAnimationBrowserPreview();
    ViewDrawContext context(*this);
    std::vector<CensoredShowing>& censored = censoredShowings_;
    censored.clear();
    ForEachDrawnPerson(context, [this, &censored](cXObject* person, const ViewDrawContext& drawn) {
        cXPerson* shown = CensoredPerson(person);
        if (shown == nullptr) {
            DrawPerson(person, drawn);
            return;
        }
        // The pixels whose depth the person's draw changed are where it shows, and how near.
        const std::vector<uint16_t> before = CopyDepth(depthSurfaces_[0]);
        DrawPerson(person, drawn);
        int32_t bounds[4];
        shown->Animator().GetScreenBounds(bounds);
        censored.push_back(ShowingOf(person, depthSurfaces_[0], before, bounds));
    });
    DrawAnimationBrowserPreview(context);
    (void)viewport_->EndScene(false);
    XRDDamageList& newest = viewport_->GetCurrentDamageList();
    peopleDrawnKnown_ = device_ != nullptr && !smoothScrolling_ && GetDamageAge() == 1 && !previewed;
    if (peopleDrawnKnown_) {
        // Shown with this frame, restored only by a frame that draws the people again.
        newest.ClipTo(viewport_->GetRect());
        peopleDrawn_ = newest;
        device_->GetDamageList(1).AddList(peopleDrawn_);
        newest = others;
    } else {
        peopleDrawn_.Clear();
        newest.AddList(others);
    }
}
