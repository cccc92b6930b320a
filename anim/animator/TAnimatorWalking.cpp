// The person walking its route: the per-tick motion state machine (standing, turning, starting, walking,
// the final step), the walk's speed, and the planted foot that keeps the figure from sliding.
#include "anim/animator/TAnimator.h"

#include <algorithm>
#include <cmath>

#include "anim/animator/MotionRules.h"
#include "anim/animator/TAnimatorInternals.h"
#include "anim/characters/Character3D.h"
#include "anim/person/cXPerson.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Motion.h"
#include "anim/skills/Practice.h"
#include "anim/skills/Skill.h"
#include "resfile/base/MathConstants.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/route/RoutePath.h"
#include "sim/world/SceneScale.h"
#include "sim/world/cFixedWorld.h"

// The motion formulas count x along the world's v axis and y along its h axis: heading 0 moves toward
// -v (north), 2 toward +h (east). Positions and route points are saved h (y) first.

namespace {

constexpr float kSteerLimit = 0.75f;
constexpr float kMaxHeadingChange = 0.2f;
constexpr float kLookAheadSquared = 64.0f;
constexpr float kPlaybackScale = 1.2f;
// World units per tick of a walk without walking skills, at speed factor 1.
constexpr float kSkillessWalkSpeed = 2.0f;
// The speed word holds the speed factor in 256ths.
constexpr float kSpeedWordUnit = 256.0f;
constexpr float kInterpolationEnd = 0.9f;
constexpr float kAnchorDriftMin = 0.01f;
constexpr float kAnchorDriftMax = 10000.0f;

// Someone else stands there (on the tile, or held by what stands there, as in a doorway): a walk
// does not end on another person's tile.
bool TileTakenByOther(cXObject* person, const WorldPoint& point) {
    ObjectModule* module = person->GetModule();
    cFixedWorld* world = module != nullptr ? module->GetWorld() : nullptr;
    const int32_t x = point.h >> 4;
    const int32_t y = point.v >> 4;
    if (world == nullptr || !world->IsInGrid(x, y)) {
        return false;
    }
    ContainmentIterator walk(module->GetObject(world->Objects(1).Get<int16_t>(x, y)));
    for (const cXObject* other = walk.Next(); other != nullptr; other = walk.Next()) {
        if (other != person && other->IsPerson()) {
            return true;
        }
    }
    return false;
}

WorldPoint RoundedPoint(float v, float h) {
    return WorldPoint{.v = static_cast<int32_t>(std::lround(v)), .h = static_cast<int32_t>(std::lround(h))};
}

}  // namespace

using animator_internals::SimulatorOf;
using animator_internals::Tiny;

void TAnimator::GetAnchorPosition(WorldPoint* point) const {
    if (anchorState == 1) {
        point->v = static_cast<int32_t>(anchorPosition.x / kSceneUnitsPerWorldUnit);
        point->h = static_cast<int32_t>(anchorPosition.z / kSceneUnitsPerWorldUnit);
    }
}

const char* TAnimator::GetAnchorName() const {
    return anchorState == 1 && anchorBone != nullptr ? anchorBone->GetName().c_str() : nullptr;
}

void TAnimator::StartWalk(const std::vector<WorldPoint>& points, bool inStride) {
    route = points;
    if (route.size() > static_cast<size_t>(kMaxRoutePoints)) {
        route.resize(static_cast<size_t>(kMaxRoutePoints));
    }
    // The last walk arrived in stride and its walk loop still plays: this one goes on from where the
    // figure is, without a walk start (a turn first, as any walk, when it heads another way).
    const bool goOn = arrivedInStride && mainEntry == kEntryWalkLoop && mainPractice != nullptr && IsPositionKnown();
    arrivedInStride = false;
    walkEndsInStride = inStride;
    if (person_ != nullptr && !goOn) {
        const WorldPoint& at = person_->GetPosition();
        h = static_cast<float>(at.h);
        v = static_cast<float>(at.v);
        direction = static_cast<float>(person_->GetData(kDataFacing) & 7);
    }
    TargetCurrentPlace();
    SetSpeedFactor(1.0f);
    routeIndex = 0;
    walkInProgress = goOn ? 1 : 0;
    walkingState = kWalking;
    motionState = kStateStanding;
    segment = 0.0f;
}

int32_t TAnimator::GetWalkStatus() {
    if (walkingState == kWalking || walkingState == kFinalApproach) {
        return kWalkUnderWay;
    }
    if (walkingState != kArrived || person_ == nullptr) {
        return kWalkRefused;
    }
    // The walk ends where its last step led. The figure stands there too, unless the world changed
    // since (grass grows at each part of the day) and put it back where the person was last placed: a
    // few units short of the end, as the final step and turn move only the figure.
    if (targetH != kUnknown && targetV != kUnknown && targetDirection != kUnknown) {
        h = targetH;
        v = targetV;
        direction = targetDirection;
    }
    person_->SetData(kDataFacing, static_cast<int16_t>(std::lround(WrapDirection(direction)) & 7));
    if (MovePersonOntoRoute(RoundedPoint(v, h))) {
        return kWalkArrived;
    }
    // Asked again, the walk stays refused rather than placing the person from an unknown position.
    arrivedInStride = false;
    InvalidatePosition();
    walkingState = kNotWalking;
    return kWalkRefused;
}

void TAnimator::TargetCurrentPlace() {
    targetH = h;
    targetV = v;
    targetDirection = direction;
}

bool TAnimator::MovePersonOntoRoute(WorldPoint at) {
    FindNearestRoutePoint(route, &at);
    return !TileTakenByOther(person_, at) && person_->CanPlaceAt(at, nullptr, 0) && person_->MoveTo(at, nullptr, 0);
}

void TAnimator::StopWalk() {
    routeIndex = -1;
    walkingState = kNotWalking;
    TargetCurrentPlace();
    motionState = kStateStanding;
}

void TAnimator::SetSpeedFactor(float factor) {
    speedFactor = factor;
    if (auto* person = dynamic_cast<cXPerson*>(person_)) {
        person->SetSpeedWord(static_cast<int16_t>(std::lround(factor * kSpeedWordUnit)));
    }
}

float TAnimator::WalkScale() const {
    return kPlaybackScale * speedFactor;
}

float TAnimator::SpeedOf(const Practice* practice) const {
    if (practice == nullptr || practice->GetSkill() == nullptr) {
        return 0.0f;
    }
    const Skill* skill = practice->GetSkill();
    return WalkSpeed(skill->distance, skill->duration, practice->GetScale());
}

void TAnimator::Update() {
    TakeTime();
    if (fadingPractice != nullptr && Tiny(fadingPractice->weight)) {
        if (character != nullptr) {
            character->StopPractice(fadingPractice);
        }
        fadingPractice = nullptr;
    }
    PollJoystick();
    UpdateCarryLayer();
    UpdatePostureLayer();
    if (outfitCountdown >= 0) {
        const int32_t was = outfitCountdown--;
        if (was == 1) {
            ChangeOutfit(0, -1);
            outfitCountdown = -1;
        }
    }
    bool arrivedNear = false;
    // Each state answers whether the machine runs again in this update; a bound keeps a fault from
    // spinning.
    for (int32_t pass = 0; pass < 8; ++pass) {
        bool again = false;
        switch (motionState) {
            case kStateSitting:
            case kStateLying:
                if (mainPractice != nullptr) {
                    StopMainAnimation();
                    lastPosture = -1;
                    UpdatePostureLayer();
                }
                ClearAnchor();
                walkInProgress = 0;
                break;
            case kStateStanding:
                again = RunStanding();
                break;
            case kStateTurning:
                again = RunTurning();
                break;
            case kStateWalkStart:
                again = RunWalkStart();
                break;
            case kStateWalking:
            case kStateSlowWalking:
            case kStateFinalStep:
                again = RunWalking(&arrivedNear);
                break;
            default:
                break;
        }
        if (!again) {
            break;
        }
    }
    PoseCharacter();
    Anchor(arrivedNear);
    if (person_ != nullptr) {
        person_->MarkDynamic();
    }
}

bool TAnimator::RunStanding() {
    if (arrivedInStride && walkingState != kWalking && walkingState != kArrived) {
        // Arrived in stride and no walk went on from there: the stride ends where the person stands.
        arrivedInStride = false;
        StopMainAnimation();
    }
    if (!IsPositionKnown()) {
        return false;
    }
    if (targetH == kUnknown || targetV == kUnknown || targetDirection == kUnknown) {
        TargetCurrentPlace();
        if (walkingState == kWalking) {
            motionState = kStateWalking;
            return true;
        }
        return false;
    }
    direction = WrapDirection(direction);
    targetDirection = WrapDirection(targetDirection);
    float dd = targetDirection - direction;
    const float dh = targetH - h;
    const float dv = targetV - v;
    const bool atTarget = Tiny(dh) && Tiny(dv);
    if (Tiny(dd) && atTarget) {
        if (walkingState == kWalking) {
            motionState = kStateWalking;
            return true;
        }
        if (walkingState == kFinalApproach) {
            walkingState = kArrived;
        }
        ClearAnchor();
        walkInProgress = 0;
        return false;
    }
    const float distance = atTarget ? 0.0f : std::sqrt(dh * dh + dv * dv);
    dd = Tiny(dd) ? 0.0f : WrapTurn(dd);
    if (SnapsToTarget(dd, distance)) {
        h = targetH;
        v = targetV;
        direction = targetDirection;
        UpdatePlacement();
        return true;
    }
    const TurnChoice turn = ChooseTurn(dd);
    turnEndH = targetH;
    turnEndV = targetV;
    turnEndDirection = targetDirection;
    turnStartH = h;
    turnStartV = v;
    turnStartDirection = direction;
    turnAmount = turn.amount;
    targetDirection = direction + dd - turn.amount;
    StartAnimationEntry(turn.entry, kRepeatHold);
    if (mainPractice != nullptr) {
        mainPractice->SetScale(kPlaybackScale);
    }
    motionState = kStateTurning;
    return false;
}

bool TAnimator::RunTurning() {
    ClearAnchor();
    walkInProgress = 0;
    const float p = MainPhase();
    if (p < kInterpolationEnd) {
        const float f = p / kInterpolationEnd;
        direction = f * targetDirection + (1.0f - f) * turnStartDirection;
        UpdatePlacement();
        h = (1.0f - f) * turnStartH + f * turnEndH;
        v = (1.0f - f) * turnStartV + f * turnEndV;
        return false;
    }
    if (mainPractice != nullptr) {
        mainPractice->rootTranslationMode = kRootMotionIgnored;
        mainPractice->rootRotationMode = kRootMotionIgnored;
    }
    StopMainAnimation();
    direction = turnEndDirection;
    motionState = kStateStanding;
    UpdatePlacement();
    h = targetH = turnEndH;
    v = targetV = turnEndV;
    targetDirection = direction;
    return true;
}

bool TAnimator::RunWalkStart() {
    if (mainEntry != kEntryWalkStart) {
        StartAnimationEntry(kEntryWalkStart, kRepeatHold);
        if (mainPractice != nullptr) {
            mainPractice->SetScale(WalkScale());
            mainPractice->rootTranslationMode = kRootMotionBlended;
            mainPractice->rootRotationMode = kRootMotionBlended;
        }
    }
    walkInProgress = 0;
    const float speed = SpeedOf(mainPractice);
    const float p = MainPhase();
    if (p < kInterpolationEnd) {
        float sx = 0.0f;
        float sy = 0.0f;
        DirectionStep(direction, &sx, &sy);
        v += speed * sx;
        h += speed * sy;
        return false;
    }
    StopMainAnimation();
    motionState = kStateWalking;
    TargetCurrentPlace();
    walkInProgress = 1;
    return true;
}

bool TAnimator::RunWalking(bool* arrivedNearOut) {
    const auto n = static_cast<int32_t>(route.size());
    // A route of fewer than two points has no leg to walk: it has arrived where the person stands.
    if (n < 2 || routeIndex < 0) {
        walkingState = n < 2 && walkingState != kNotWalking ? kArrived : walkingState;
        routeIndex = -1;
        motionState = kStateStanding;
        TargetCurrentPlace();
        return false;
    }
    const int32_t last = n - 2;
    if (routeIndex > last) {
        routeIndex = static_cast<int16_t>(last);
    }
    const bool interruptible = MayBeInterrupted();
    int32_t i = routeIndex;
    WorldPoint point = route[static_cast<size_t>(i)];
    float d = 0.0f;
    float steerH = 0.0f;
    float steerV = 0.0f;
    bool steer = false;
    for (;;) {
        point = route[static_cast<size_t>(i)];
        const WorldPoint previous = i == 0 ? point : route[static_cast<size_t>(i - 1)];
        d = std::hypot(static_cast<float>(point.h) - h, static_cast<float>(point.v) - v);
        if (i == last) {
            break;
        }
        if (interruptible) {
            motionState = d >= walkLoopHalf ? kStateWalking : kStateSlowWalking;
        }
        const float length =
            std::hypot(static_cast<float>(point.h - previous.h), static_cast<float>(point.v - previous.v));
        bool moved = false;
        if (length > kMotionEpsilon) {
            const float step = 1.0f / length;
            for (; segment < 1.0f; segment += step) {
                const float qh = std::round(static_cast<float>(point.h) * segment +
                                            static_cast<float>(previous.h) * (1.0f - segment));
                const float qv = std::round(static_cast<float>(point.v) * segment +
                                            static_cast<float>(previous.v) * (1.0f - segment));
                const float sh = qh - h;
                const float sv = qv - v;
                if (sh * sh + sv * sv >= kLookAheadSquared) {
                    steerH = sh;
                    steerV = sv;
                    steer = true;
                    moved = true;
                    break;
                }
            }
        }
        if (moved) {
            break;
        }
        segment = 0.0f;
        routeIndex = static_cast<int16_t>(++i);
    }
    if (!steer) {
        *arrivedNearOut = d <= walkLoopHalf;
        if (interruptible && walkEndsInStride && walkInProgress != 0) {
            // Arriving in stride: at full pace up to the last point, there as soon as the next step
            // would reach it, still facing the way it walks.
            const float step = mainPractice != nullptr ? SpeedOf(mainPractice) : kSkillessWalkSpeed * speedFactor;
            if (d <= step) {
                walkingState = kArrived;
                TargetCurrentPlace();
                ClearAnchor();
                arrivedInStride = true;
                motionState = kStateStanding;
                return false;
            }
            motionState = kStateWalking;
        } else if (interruptible) {
            if (d < finalStepHalf || (finalStepHalf <= kMotionEpsilon && d <= 1.0f)) {
                const WorldPoint& next = route[static_cast<size_t>(i + 1)];
                walkingState = kFinalApproach;
                targetH = static_cast<float>(point.h);
                targetV = static_cast<float>(point.v);
                const float fh = static_cast<float>(next.h - point.h);
                const float fv = static_cast<float>(next.v - point.v);
                targetDirection = Tiny(fh) && Tiny(fv) ? direction : HeadingOf(fv, fh);
                segment = 1.0f;
                motionState = kStateStanding;
                return true;
            }
            motionState = d < slowWalkHalf ? kStateFinalStep : d >= walkLoopHalf ? kStateWalking : kStateSlowWalking;
        }
        steerH = static_cast<float>(point.h) - h;
        steerV = static_cast<float>(point.v) - v;
    }
    const float length2 = steerH * steerH + steerV * steerV;
    if (length2 <= kMotionEpsilon) {
        return false;
    }
    const float heading = HeadingOf(steerV, steerH);
    float diff = WrapTurn(heading - direction);
    if (std::fabs(diff) < kSteerLimit || !interruptible) {
        diff = std::clamp(diff, -kMaxHeadingChange, kMaxHeadingChange);
        direction = WrapDirection(direction + diff);
        UpdatePlacement();
        if (walkInProgress != 0 || d <= walkStartDistance) {
            walkInProgress = 1;
            const float phase = mainPractice != nullptr && mainPractice->GetSkill() != nullptr &&
                                        mainPractice->GetSkill()->phaseContinuity != 0
                                    ? mainPractice->phase
                                    : 0.0f;
            const int16_t entry = motionState == kStateFinalStep     ? kEntryFinalStep
                                  : motionState == kStateSlowWalking ? kEntrySlowWalk
                                                                     : kEntryWalkLoop;
            const bool fresh = mainEntry != entry || mainPractice == nullptr;
            StartAnimationEntry(entry, kRepeatLoop);
            if (mainPractice != nullptr && fresh) {
                mainPractice->SetScale(WalkScale());
                mainPractice->phase = phase;
            } else if (mainPractice != nullptr && mainPractice->GetScale() != WalkScale()) {
                // The speed factor changed under way: the stride follows at once.
                mainPractice->SetScale(WalkScale());
            }
            float speed = SpeedOf(mainPractice);
            if (mainPractice == nullptr) {
                // Without walking skills the person still walks, a tile in eight ticks at speed factor 1.
                speed = kSkillessWalkSpeed * speedFactor;
            }
            const float length = std::sqrt(length2);
            const float nh = h + speed * steerH / length;
            const float nv = v + speed * steerV / length;
            // The person's own location follows only where it may stand, so a walk cut short leaves
            // it on its route rather than inside what blocks the end.
            if (person_ != nullptr) {
                MovePersonOntoRoute(RoundedPoint(nv, nh));
            }
            h = nh;
            v = nv;
        } else {
            motionState = kStateWalkStart;
            ClearAnchor();
            return true;
        }
    } else if (interruptible) {
        motionState = kStateStanding;
        targetH = h;
        targetV = v;
        targetDirection = heading;
        walkInProgress = 0;
        return true;
    }
    return false;
}

void TAnimator::Anchor(bool arrivedNear) {
    cSimulator* simulator = SimulatorOf(person_);
    const bool walkingNow = motionState == kStateWalkStart || motionState == kStateWalking ||
                            motionState == kStateSlowWalking || motionState == kStateFinalStep;
    if (mainPractice == nullptr || character == nullptr || (simulator != nullptr && simulator->GetSpeed() >= 3) ||
        walkingState != kWalking || arrivedNear || !walkingNow) {
        return;
    }
    if (anchorBone == nullptr) {
        anchorState = 0;
        return;
    }
    Vector3 local;
    TransformPoint(&local, Vector3{}, anchorBone->GetWorldTransform());
    Vector3 world;
    TransformPoint(&world, local, placement);
    if (anchorState == 0) {
        anchorPosition = world;
        anchorState = 1;
        return;
    }
    const float moveV = (anchorPosition.x - world.x) * kWorldUnitsPerSceneUnit;
    const float moveH = (anchorPosition.z - world.z) * kWorldUnitsPerSceneUnit;
    const float drift = moveH * moveH + moveV * moveV;
    if (drift > kAnchorDriftMin && drift <= kAnchorDriftMax) {
        h += moveH;
        v += moveV;
        UpdatePlacement();
        character->Update(placement, static_cast<float>(animationTime));
    }
}
