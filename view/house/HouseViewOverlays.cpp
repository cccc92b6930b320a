// The house view's overlays, drawn each frame over the people: the mosaic over censored people, the shade
// behind the head of the open pie menu, the cursor object, then the tool's texts and the frame rate.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "XRD/device/AnimDevice.h"
#include "anim/animator/TAnimator.h"
#include "anim/person/PieMenuHead.h"
#include "anim/person/cXPerson.h"
#include "resfile/timing/ProfileTimers.h"
#include "sim/house/House.h"
#include "sim/house/Random.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXMTObject.h"
#include "sim/object/cXObject.h"
#include "sim/person/PersonMarkers.h"
#include "sim/world/CTilePt.h"
#include "view/drawing/CensorMosaic.h"
#include "view/drawing/PieMenuHeadShade.h"
#include "view/geometry/LotTiles.h"
#include "view/geometry/RectConversions.h"
#include "view/house/HouseViewTexts.h"
#include "view/house/HouseViewer.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/tools/cTool.h"

namespace {

// From the viewport's bottom right corner to the frame rate's centre.
constexpr int32_t kFrameRateInsetX = 100;
constexpr int32_t kFrameRateInsetY = 20;
constexpr int32_t kProfileInsetX = 160;
// The people's debug markers.
constexpr const char* kTargetMark = "X";
constexpr const char* kRoutePointMark = "o";
constexpr int32_t kProfileLineHeight = 16;
// An animator's screen bounds that were never drawn start at the largest left.
constexpr int32_t kLargestLeft = INT32_MAX;

// The first part of an object's group: the object itself when it stands alone.
cXObject* LeadOf(cXObject* object) {
    auto* part = dynamic_cast<cXMTObject*>(object);
    return part != nullptr ? part->GetLead() : object;
}

cXObject* NextPartOf(cXObject* object) {
    auto* part = dynamic_cast<cXMTObject*>(object);
    return part != nullptr ? part->GetNextPart() : nullptr;
}

// Whether a part of `object`'s group (none when there is no object) meets `test`.
template <typename Test>
bool AnyPartOf(cXObject* object, Test&& test) {
    if (object == nullptr)
        return false;
    for (cXObject* part = LeadOf(object); part != nullptr; part = NextPartOf(part)) {
        if (test(part))
            return true;
    }
    return false;
}

}  // namespace

bool HouseViewer::HasTextBuffer() const {
    return texts_->HasFont() && texts_->HasBuffer();
}

void HouseViewer::DrawViewText(int32_t x, int32_t y, const char* text) {
    if (device_ != nullptr)
        (void)texts_->Draw(*device_, GetViewportRect(), x, y, text);
}

bool HouseViewer::IsCursorPart(const cXObject* object) const {
    return AnyPartOf(cursorObject_, [object](const cXObject* part) { return part == object; });
}

void HouseViewer::ForgetCursorObject(int16_t id) {
    if (AnyPartOf(cursorObject_, [id](const cXObject* part) { return part->GetId() == id; }))
        cursorObject_ = nullptr;
}

void HouseViewer::DrawOverlays() {
    MacRect& clip = SpriteClipRect();
    const MacRect savedClip = clip;
    clip = ToMacRect(GetViewportRect());
    // A pair that cannot be locked leaves the blit target empty: the effects then draw nothing.
    (void)LockBuffers(0);
    CensorPeople();
    ShadePieMenuHead();
    DrawCursorObject();
    UnlockBuffers();
    clip = savedClip;
    DrawToolTexts();
    DrawPersonMarkers();
    DrawFrameRate();
}

void HouseViewer::DrawPersonMarkers() {
    if (!gShowPersonTargets && !gShowPersonRoutePoints)
        return;
    ObjectModule* module = house_ != nullptr ? house_->GetObjectModule() : nullptr;
    if (module == nullptr)
        return;
    // A point in the world's orientation, marked where it lies on the ground.
    auto mark = [this](int32_t v, int32_t h, const char* text) {
        RotateTileCoords(&h, &v, rotation_, kLotTiles * kWorldUnitsPerTile);
        int32_t x = 0;
        int32_t y = 0;
        WorldPointToScreen(x, y, v, h);
        DrawViewText(x, y, text);
    };
    for (cXObject* object : module->GetPeople()) {
        auto* person = dynamic_cast<cXPerson*>(object);
        if (person == nullptr)
            continue;
        TAnimator& animator = person->Animator();
        if (gShowPersonTargets && animator.targetH != TAnimator::kUnknown && animator.targetV != TAnimator::kUnknown)
            mark(static_cast<int32_t>(std::lround(animator.targetV)),
                 static_cast<int32_t>(std::lround(animator.targetH)), kTargetMark);
        if (gShowPersonRoutePoints) {
            for (const WorldPoint& point : person->RoutePoints())
                mark(point.v, point.h, kRoutePointMark);
        }
    }
}

cXPerson* HouseViewer::CensoredPerson(cXObject* object) {
    auto* person = dynamic_cast<cXPerson*>(object);
    return person != nullptr && person->Animator().GetPersonDataWord30() != 0 ? person : nullptr;
}

void HouseViewer::CensorPeople() {
    ObjectModule* module = house_ != nullptr ? house_->GetObjectModule() : nullptr;
    if (module == nullptr)
        return;
    const int32_t margin = MosaicMargin(zoom_);
    const MacRect& clip = SpriteClipRect();
    for (cXObject* object : module->GetPeople()) {
        cXPerson* person = CensoredPerson(object);
        if (person == nullptr)
            continue;
        int32_t bounds[4];
        person->Animator().GetScreenBounds(bounds);
        if (bounds[0] == kLargestLeft)
            continue;
        JXRect box{bounds[0] - margin, bounds[1] - margin, bounds[2] + margin, bounds[3] + margin};
        ClipRectToRect(&box, ToJXRect(clip));
        if (box.right <= box.left || box.bottom <= box.top)
            continue;
        // Drawn wholly behind something (a wall standing before the shower): nothing of the person shows,
        // and neither does its mosaic. Drawn partly behind it: the mosaic leaves what hides the person.
        CensoredShowing showing;
        for (const CensoredShowing& drawn : censoredShowings_) {
            if (drawn.person == object)
                showing = drawn;
        }
        if (!showing.shown)
            continue;
        if (device_ != nullptr)
            device_->AddDamageRect(box);
        PixelateBox(GetSpriteBlitTarget(), box, showing.nearest, [] { return NextRandom(); });
    }
}

void HouseViewer::ShadePieMenuHead() {
    int32_t x = 0;
    int32_t y = 0;
    int32_t size = 0;
    if (!GetPieMenuHeadArea(&x, &y, &size))
        return;
    const JXRect shaded = ShadeHeadDisc(GetSpriteBlitTarget(), x, y, size);
    if (device_ != nullptr && shaded.right > shaded.left && shaded.bottom > shaded.top)
        device_->AddDamageRect(shaded);
}

void HouseViewer::DrawCursorObject() {
    if (cursorObject_ == nullptr || cursorObjectShown_ == 0)
        return;
    const JXRect viewport = GetViewportRect();
    for (cXObject* part = LeadOf(cursorObject_); part != nullptr; part = NextPartOf(part)) {
        const int32_t level = part->GetData(kDataLevel);
        const DrawRect drawn = DrawObject(part, level == 0 ? 1 : level);
        part->SetScreenRect(drawn);
        if (drawn.IsEmpty() || device_ == nullptr)
            continue;
        JXRect r{drawn.left + originX_, drawn.top + originY_, drawn.right + originX_, drawn.bottom + originY_};
        ClipRectToRect(&r, viewport);
        if (r.right > r.left && r.bottom > r.top)
            device_->AddDamageRect(r);
    }
}

void HouseViewer::DrawToolTexts() {
    cTool* tool = gCurrentTool;
    if (tool == nullptr)
        return;
    char text[HouseViewTexts::kMaxTextLength + 1] = {};
    const int32_t cost = tool->GetPendingCost();
    const char* refusal = tool->GetRefusal();
    if (refusal != nullptr)
        std::snprintf(text, sizeof text, "%s", refusal);
    else if (tool->IsOverBudget())
        std::snprintf(text, sizeof text, "Insufficient Funds!");
    else if (cost > 0)
        std::snprintf(text, sizeof text, "$%d.00", cost);
    int32_t x = 0;
    int32_t y = 0;
    if (text[0] != 0) {
        const WorldPoint at = gToolDragStart;
        WorldToScreen(x, y, at.h >> 4, at.v >> 4);
        DrawViewText(x, y, text);
    }
    text[0] = 0;
    if (tool->GetCursorText(text, HouseViewTexts::kMaxTextLength)) {
        text[HouseViewTexts::kMaxTextLength] = 0;
        const WorldPoint at = gToolDragLast;
        WorldToScreen(x, y, at.h >> 4, at.v >> 4);
        DrawViewText(x, y, text);
    }
}

void HouseViewer::DrawFrameRate() {
    if (showFrameRate_ == 0)
        return;
    const std::string& text = texts_->FrameRateText(frameClock_.GetTime());
    const JXRect viewport = GetViewportRect();
    if (!text.empty())
        DrawViewText(viewport.right - kFrameRateInsetX, viewport.bottom - kFrameRateInsetY, text.c_str());
    // The profiling texts go with the frame rate while the profiling display is on, in a column that
    // ends on the line above it.
    const int32_t count = IsProfileDisplayOn() ? static_cast<int32_t>(GetProfileTimerCount()) : 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t y = viewport.bottom - kFrameRateInsetY - (count - i) * kProfileLineHeight;
        DrawViewText(viewport.right - kProfileInsetX, y, GetProfileTimer(static_cast<size_t>(i)).text.c_str());
    }
}
