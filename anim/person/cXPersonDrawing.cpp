// A person in the house view's 2D picture: what it carries, drawn where its hand is; its headlines and
// balloons over its head; the selection marker over the selected person; the debug marks of its place,
// its walk's anchor and its route; then its own sprites, as any object's.
#include "anim/person/cXPerson.h"
#include "sim/object/ObjectDrawContext.h"
#include "sim/person/PersonMarkerSprites.h"
#include "sim/person/PersonMarkers.h"

namespace {

constexpr int16_t kHandSlot = 0;
constexpr int16_t kHand = 0;
// Slot 0 (the mood headline) is drawn just over the head, the balloon's slots higher.
constexpr int16_t kMoodHeadlineSlot = 0;
constexpr int32_t kMoodHeadlinePoint = 1;
constexpr int32_t kBalloonPoint = 2;
// The selection marker steps to its next phase at most this often.
constexpr int32_t kMarkerStepMs = 250;

}  // namespace

const SpriteSet* cXPerson::markerSprites_ = nullptr;

DrawRect cXPerson::Draw(ObjectDrawContext& context) {
    if (data_[kDataHidden] != 0) {
        return screenRect_;
    }
    const ObjectDrawPosition kept = context.position;
    DrawRect collected;
    const auto markAt = [&](int32_t id, int32_t frame, int32_t x, int32_t y) {
        if (context.surface == nullptr || markerSprites_ == nullptr ||
            frame >= context.surface->GetFrameCount(markerSprites_, static_cast<int16_t>(id))) {
            return;
        }
        const DrawRect drawn =
            context.surface->DrawSprite(markerSprites_, static_cast<int16_t>(id), frame, x, y, 0, context, false);
        collected = RectUnion(collected, OffsetRectByOrigin(context, drawn));
    };
    const auto markPoint = [&](const WorldPoint& point, int32_t frame) {
        context.position.v = point.v;
        context.position.h = point.h;
        context.surface->Project(context);
        markAt(kDebugMarkSprite, frame, context.position.screenX, context.position.screenY);
        context.position = kept;
    };

    // What the hand holds.
    cXObject* held = GetSlotObject(kHandSlot);
    if (held != nullptr && held != this && animator_.GetHandLocation(context, kHand)) {
        const DrawRect keptRect = held->GetScreenRect();
        held->ClearScreenBounds();
        const DrawRect drawn = held->Draw(context);
        if (drawn.IsEmpty()) {
            held->SetScreenRect(keptRect);
        }
        collected = RectUnion(collected, drawn);
    }
    context.position = kept;

    // Headlines with time left. A behaviour's balloons (a priority of their own) show over anyone; the
    // mood headline only over the selected person.
    for (int16_t slot = 0; slot < GetHeadlineSlotCount(); ++slot) {
        const HeadlineSlot* shown = GetHeadlineSlot(slot);
        if (shown->time == 0 || shown->headline == 0 || shown->source == nullptr ||
            (shown->priority == 0 && !IsSelected())) {
            continue;
        }
        if (animator_.GetHeadLocation(context, slot == kMoodHeadlineSlot ? kMoodHeadlinePoint : kBalloonPoint)) {
            collected = RectUnion(collected, DrawHeadline(context, slot));
        }
        context.position = kept;
    }

    if (IsSelected() && animator_.GetHeadLocation(context, kBalloonPoint)) {
        if (context.now - markerStepTime_ >= kMarkerStepMs || context.now < markerStepTime_) {
            markerPhase_ = (markerPhase_ + 1) % kSelectionMarkerPhases;
            markerStepTime_ = context.now;
        }
        // The marker is the player's pointer, not a thing in the room: drawn in its own colours, it shows
        // in a dark room as in daylight.
        const uint8_t keptBrightness = context.option1;
        context.option1 = 1;
        markAt(kSelectionMarkerSprite, SelectionMarkerFrame(markerPhase_, context.zoom), context.position.screenX,
               context.position.screenY + (4 << context.zoom));
        context.option1 = keptBrightness;
        context.position = kept;
        if (gShowPersonRoutePoints) {
            for (size_t i = 0; i < routePoints_.size(); ++i) {
                markPoint(routePoints_[i], static_cast<int32_t>(i % kDebugMarkFrames));
            }
        }
    }
    if (gShowPersonTargets && context.surface != nullptr) {
        markAt(kDebugMarkSprite, kPlaceMarkFrame, kept.screenX, kept.screenY);
        if (animator_.anchorState == 1) {
            WorldPoint anchor;
            animator_.GetAnchorPosition(&anchor);
            const char* name = animator_.GetAnchorName();
            markPoint(anchor, name != nullptr && name[0] == 'R' ? kRightAnchorMarkFrame : kAnchorMarkFrame);
        }
    }
    context.position = kept;
    if (context.surface != nullptr) {
        // The marks moved the surface's placement: the person's own sprites stand at the person again.
        context.surface->Project(context);
    }

    // What the marks and headlines covered joins the person's own rectangle, so that the view restores
    // it with the person's.
    DrawRect result = RectUnion(cXObject::Draw(context), collected);
    if (!result.IsEmpty()) {
        SetScreenRect(result);
    }
    return result;
}
