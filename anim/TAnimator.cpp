/*
 * Moves a person along a route and times animations, reaches and outfits, one tick per Update. The
 * controller has its own fractional position, h and v, beside the person's whole-number one.
 * StartWalk copies the person's position in and StepWalk advances only the copy; the person itself
 * is moved once, in Arrive, and the copy is then taken from it again. Animations are plain
 * countdowns, and events pass through a small ring from QueueEvent to PopEvent.
 */
#include "anim/TAnimator.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "anim/Character3D.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/save/ReconStream.h"
#include "sim/tree/TreeSim.h"
#include "sim/world/cFixedWorld.h"

TAnimator::TAnimator() = default;

TAnimator::~TAnimator() {
    // The destructor's body runs before members are destroyed, so the character still exists while
    // its practices are stopped.
    if (character != nullptr) {
        for (Practice** slot : {&mainPractice, &fadingPractice, &carryPractice, &posturePractice}) {
            if (*slot != nullptr) {
                character->StopPractice(*slot);
                *slot = nullptr;
            }
        }
    }
}

void TAnimator::SetupCharacter(cXObject* person) {
    person_ = person;
    positionKnown = false;
}

// The route's points, the outfit with its time and the practice slots are left as they are.
void TAnimator::Reset() {
    walking = false;
    routeIndex = -1;
    eventCount = 0;
    EmptyEventRing();
    animating = 0;
    animationTicksLeft = 0;
    lastWalkStatus = kWalkRefused;
    positionKnown = false;
    anchorBone = nullptr;
    anchorState = 0;
}

void TAnimator::SyncToPerson() {
    if (person_ == nullptr) {
        return;
    }
    const WorldPoint& at = person_->GetPosition();
    h = static_cast<float>(at.h);
    v = static_cast<float>(at.v);
    targetH = h;
    targetV = v;
    // Facing counts eighths of a turn, so 2 gives a quarter turn, pi / 2. The mask keeps it in 0
    // to 7; a stored -1 becomes 7.
    direction = static_cast<float>(person_->GetData(kDataFacing) & 7) * std::numbers::pi_v<float> / 4.0f;
    positionKnown = true;
}

void TAnimator::Update() {
    if (!positionKnown) {
        SyncToPerson();
    }
    if (walking) {
        StepWalk();
    }
    // The count drops before the test, so an animation of 30 ticks ends in the 30th update.
    if (animating != 0 && --animationTicksLeft <= 0) {
        animationTicksLeft = 0;
        animating = 0;
    }
    // A count of -1 is never decremented, which is how an outfit stays on for good.
    if (outfitTicksLeft > 0 && --outfitTicksLeft == 0) {
        outfit = 0;
        outfitTicksLeft = -1;
    }
}

void TAnimator::StartWalk(const std::vector<WorldPoint>& points, bool lastFaces) {
    if (person_ != nullptr) {
        SyncToPerson();
    }
    route = points;
    // A route of fewer than two points has no leg to walk: the walk is over where it stands.
    if (route.size() < 2) {
        routeIndex = 0;
        walking = true;
        lastPointFaces = false;
        // Arrive ends an empty route as refused and tries a single point as the place to stand at
        // once, without steps.
        Arrive();
        return;
    }
    lastPointFaces = lastFaces && route.size() >= 2;
    if (lastPointFaces) {
        facingPoint_ = route.back();
        route.pop_back();
    }
    // Cut only after the facing point was taken off, so an overlong route loses its far points but
    // still turns toward its original last one.
    if (route.size() > static_cast<size_t>(kMaxRoutePoints)) {
        route.resize(static_cast<size_t>(kMaxRoutePoints));
    }
    routeIndex = 0;
    walking = true;
    if (route.empty()) {
        Arrive();
    }
}

void TAnimator::StepWalk() {
    // Distance left over at a point is spent on the next leg. With a speed of 2 and legs of 1 and
    // 5, the first tick finishes the first leg and goes 1 into the second.
    float budget = kWalkSpeed;
    // Each pass either reaches a point (and moves to the next) or spends the whole budget.
    while (walking && budget > 0.0f) {
        if (routeIndex < 0 || routeIndex >= static_cast<int16_t>(route.size())) {
            Arrive();
            return;
        }
        const WorldPoint& next = route[static_cast<size_t>(routeIndex)];
        targetH = static_cast<float>(next.h);
        targetV = static_cast<float>(next.v);
        const float dh = targetH - h;
        const float dv = targetV - v;
        const float distance = std::sqrt(dh * dh + dv * dv);
        // On the point already there is no heading to compute, so the old direction stays. An
        // angle of 0 looks toward smaller v and pi / 2 toward larger h.
        if (distance > 0.0f) {
            direction = std::atan2(dh, -dv);
        }
        // A distance of 0 always lands in this branch, so the division in the other one cannot be
        // by zero.
        if (distance <= budget) {
            h = targetH;
            v = targetV;
            budget -= distance;
            if (++routeIndex >= static_cast<int16_t>(route.size())) {
                Arrive();
                return;
            }
        } else {
            h += dh / distance * budget;
            v += dv / distance * budget;
            budget = 0.0f;
        }
    }
}

// The status starts as refused and becomes arrived only if no other person is on the tile and the
// placement succeeds. The turn toward the facing point happens even when placement was refused.
void TAnimator::Arrive() {
    walking = false;
    routeIndex = -1;
    lastWalkStatus = kWalkRefused;
    if (route.empty()) {
        return;
    }
    const WorldPoint end = route.back();
    if (person_ != nullptr && !TileTakenByOther(end) && person_->CanPlaceAt(end, nullptr, 0) &&
        person_->PlaceAt(end, nullptr, 0)) {
        lastWalkStatus = kWalkArrived;
    }
    if (person_ != nullptr && lastPointFaces) {
        const float dh = static_cast<float>(facingPoint_.h - end.h);
        const float dv = static_cast<float>(facingPoint_.v - end.v);
        if (dh != 0.0f || dv != 0.0f) {
            const float eighth = std::numbers::pi_v<float> / 4.0f;
            // Rounds the angle to the nearest eighth: a point straight toward larger h gives 2,
            // one toward smaller h gives -2, which the mask below turns into 6.
            const auto facing = static_cast<int16_t>(std::lround(std::atan2(dh, -dv) / eighth));
            person_->SetData(kDataFacing, static_cast<int16_t>(facing & 7));
        }
    }
    lastPointFaces = false;
    if (person_ != nullptr) {
        // Brings h and v back in line with the person; after a refused placement they return to
        // where the person still stands.
        SyncToPerson();
    }
}

// Needs person_ to be set, which Arrive checks first. Without a world, or off the grid, it answers
// false and leaves the decision to CanPlaceAt.
bool TAnimator::TileTakenByOther(const WorldPoint& point) const {
    ObjectModule* module = person_->GetModule();
    cFixedWorld* world = module != nullptr ? module->GetWorld() : nullptr;
    // Sixteen units make a tile, so 40 is in tile 2. The shift rounds down, so -1 gives tile -1
    // and not tile 0.
    const int32_t x = point.h >> 4;
    const int32_t y = point.v >> 4;
    if (world == nullptr || !world->IsInGrid(x, y)) {
        return false;
    }
    ContainmentIterator walk(module->GetObject(world->Objects(1).Get<int16_t>(x, y)));
    for (const cXObject* other = walk.Next(); other != nullptr; other = walk.Next()) {
        if (other != person_ && other->IsPerson()) {
            return true;
        }
    }
    return false;
}

// Only the controller stops: h and v stay where the walk had got to, and the person is not placed
// there.
void TAnimator::StopWalk() {
    targetH = h;
    targetV = v;
    walking = false;
    routeIndex = -1;
}

int32_t TAnimator::Animate(TreeStackFrame* frame, const int16_t* /*operands*/) {
    // The frame's state tells the first run from later ones. The countdown is the controller's own
    // and is shared with StartReach.
    if (frame->primitiveState == 0) {
        frame->primitiveState = 1;
        animating = 1;
        animationTicksLeft = kAnimationTicks;
        return kPrimYield;
    }
    return IsAnimationDone() ? kPrimTrue : kPrimYield;
}

bool TAnimator::StartReach(float /*height*/, int16_t /*flag*/) {
    if (walking) {
        return false;
    }
    animating = 1;
    animationTicksLeft = kAnimationTicks;
    // Emptying the ring drops events still waiting and guarantees room for this one, which can be
    // popped at once, before the reach's ticks have run.
    EmptyEventRing();
    QueueEvent(kReachEvent);
    return true;
}

bool TAnimator::QueueEvent(int32_t event) {
    // The unsigned difference is the number of waiting events and stays right when the counters
    // wrap. With write at 20 and read at 4, 16 are waiting and the ring is full.
    if (eventWrite_ - eventRead_ >= static_cast<uint32_t>(kEventRingSize)) {
        return false;
    }
    eventRing_[eventWrite_ % kEventRingSize] = event;
    ++eventWrite_;
    return true;
}

bool TAnimator::PopEvent(int32_t* event) {
    if (eventRead_ == eventWrite_) {
        return false;
    }
    *event = eventRing_[eventRead_ % kEventRingSize];
    ++eventRead_;
    return true;
}

void TAnimator::StopAnimation() {
    animating = 0;
    animationTicksLeft = 0;
    eventCount = 0;
    EmptyEventRing();
}

bool TAnimator::GetHandLocation(ObjectPlacement* placement, int16_t /*kind*/, const cXObject* /*object*/) const {
    if (!positionKnown) {
        return false;
    }
    // Only the point is filled in, rounded to whole units; the rest of the placement is untouched.
    placement->point = WorldPoint{.v = static_cast<int32_t>(std::lround(v)), .h = static_cast<int32_t>(std::lround(h))};
    return true;
}

void TAnimator::ChangeOutfit(int16_t newOutfit, int32_t ticks) {
    outfit = static_cast<int16_t>(newOutfit & 7);
    // Any negative time becomes -1, for good. A time of 0 puts outfit 0 on at once, as Update
    // counts down only from above 0.
    outfitTicksLeft = ticks < 0 ? -1 : ticks;
    if (ticks == 0) {
        outfit = 0;
    }
}

// One sequence of transfers serves both reading and writing, so its order is the record's layout.
// The checks that depend on the direction sit between the transfers.
void TAnimator::Reconstitute(ReconStream& stream, uint32_t version) {
    stream.TransferFloats(&h, 1);
    stream.TransferFloats(&v, 1);
    stream.TransferFloats(&direction, 1);
    // A position becomes a tile index and a direction an angle: refuse what no walk could have left.
    if (stream.IsReading() &&
        !(std::fabs(h) <= kFarthestPosition && std::fabs(v) <= kFarthestPosition && std::isfinite(direction))) {
        throw ReconError("animation record: the position or direction is not a place on the lot");
    }
    stream.TransferShorts(&routeIndex, 1);
    // Checked before the count is narrowed to 16 bits, where a route of 70000 points would be
    // written as 4464.
    if (!stream.IsReading() && route.size() > static_cast<size_t>(kMaxRoutePoints)) {
        throw ReconError("animation record: a route of " + std::to_string(route.size()) + " points cannot be saved");
    }
    int16_t count = static_cast<int16_t>(route.size());
    stream.TransferShorts(&count, 1);
    if (stream.IsReading()) {
        // The count sizes the route: refuse one that is negative, oversized or longer than the record.
        if (count < 0 || count > kMaxRoutePoints || count * 8 > stream.Remaining()) {
            throw ReconError("animation record: route point count " + std::to_string(count) + " is out of range");
        }
        // An index names a point of the route (or -1, none): one at or past the count is refused.
        if (routeIndex < -1 || routeIndex >= count) {
            throw ReconError("animation record: route index " + std::to_string(routeIndex) + " is out of range");
        }
        // Sized before the loop below, which reads into as many points as the route holds.
        route.assign(static_cast<size_t>(count), WorldPoint{});
    }
    for (WorldPoint& point : route) {
        stream.TransferLongs(&point.h, 1);
        stream.TransferLongs(&point.v, 1);
    }
    // Reading an older record leaves both fields as they were.
    if (version >= 13) {
        stream.TransferLongs(&eventCount, 1);
        stream.TransferLongs(&animating, 1);
        if (stream.IsReading() && (eventCount < 0 || eventCount > kEventRingSize)) {
            throw ReconError("animation record: event count " + std::to_string(eventCount) + " is out of range");
        }
    }
    if (stream.IsReading()) {
        // Walking is not stored but follows from the route index.
        walking = routeIndex >= 0;
        positionKnown = true;
        EmptyEventRing();
        // The remaining ticks are not stored either, so an animation saved while playing starts
        // its full time again.
        animationTicksLeft = animating != 0 ? kAnimationTicks : 0;
    }
}
