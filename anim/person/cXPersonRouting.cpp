// Walking to routing slots: the candidate places around an object, the route to the best reachable one,
// the walk with its retries, doors to other rooms, and sitting down and standing up on the way.
#include <algorithm>
#include <cmath>

#include "anim/person/cXPerson.h"
#include "resfile/base/MathConstants.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/RoutingSlotFlags.h"
#include "sim/object/cXDoor.h"
#include "sim/object/cXMTObject.h"
#include "sim/route/DoorwayRule.h"
#include "sim/route/RoutePlanner.h"
#include "sim/tree/PrimitiveErrors.h"
#include "sim/world/CTilePt.h"
#include "sim/world/Direction.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cFixedWorld.h"

namespace {

[[noreturn]] void Raise(int16_t code) {
    throw TreeError{code};
}

constexpr int32_t kNoDirectionScore = 100;
constexpr int32_t kCandidateBase = 100;
constexpr int32_t kStandingHereBonus = 20;
constexpr int32_t kMaxProximity = 128;
constexpr int32_t kUnweightedStandValue = 1;
// The tile side facing the target from a slot in cardinal direction 0, 2, 4, 6.
constexpr int32_t kWallTowardTarget[8] = {kWallSideYPlus, 0, kWallSideXMinus, 0, kWallSideYMinus, 0, kWallSideXPlus, 0};

enum RouteState : int32_t {
    kStateStart = 0,
    kStatePlan = 1,
    kStateOtherRoom = 2,
    kStateWalking = 3,
    kStateSitting = 4,
    kStateStanding = 5,
    kStateReplan = 6,
    kStateFailed = 7,
    kStateArrived = 8,
    // Someone stood in the way: waiting a moment before planning again, or before trying the doors again.
    kStateWaitToReplan = 9,
    kStateWaitForDoor = 10,
    // Someone else uses the object where it is used: walking to a place beside it, then waiting there for
    // its turn.
    kStateWalkToTurn = 11,
    kStateWaitForTurn = 12,
};

// A way shut by someone standing in it is tried again this many times before the walk is given up, after
// a wait of a few seconds that differs from person to person, so that two who wait for each other do not
// try again at the same moment.
constexpr int32_t kWayTries = 6;
constexpr int32_t kWayWaitTicks = 12;
constexpr int32_t kWayWaitSpread = 4;
constexpr int32_t kWayWaitStep = 8;
// A walk out of a doorway that someone stands at the end of is tried this often, not the ten times of
// other walks, before the door turns the walker back: two who meet in a doorway sort it out within a
// game minute.
constexpr int16_t kDoorwayWalkRetries = 2;
// Walking onto a doorway's tile while someone else is in the doorway or on the way into it, the walker
// looks again this often, this many ticks apart (some 4 game minutes in all), before it walks on as if
// the way were clear. The rule counts for walkers this many tiles from the doorway or nearer: one
// further off walks up to it first.
constexpr int32_t kDoorwayWaits = 40;
constexpr int32_t kDoorwayWaitTicks = 3;
constexpr int32_t kDoorwayNearTiles = 2;
// Waiting for a turn at an object someone else uses, the walker looks again this many ticks apart, as long
// as the other is busy with it. It waits this many tiles from the other's place or nearer, beside it first.
constexpr int32_t kTurnWaitTicks = 15;
// Someone busy with it far longer than any use lasts (stuck there) no longer keeps the walker waiting: after
// this many looks (some 40 game minutes) the walk goes on as for anyone else in the way.
constexpr int32_t kTurnWaits = 80;
constexpr int32_t kTurnWaitTiles = 2;
constexpr int32_t kTurnBesideScore = 100;
constexpr int32_t kTurnFartherLoss = 10;

// The object a part belongs to: the lead part of a multi-tile object, else the object itself.
const cXObject* Whole(const cXObject* object) {
    const auto* part = dynamic_cast<const cXMTObject*>(object);
    return part != nullptr && part->GetLeadPart() != nullptr ? part->GetLeadPart() : object;
}

// Steps from one tile to another, a diagonal step counting as one.
int32_t TileSteps(const CTilePt& a, const CTilePt& b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

int32_t DirectionToward(const WorldPoint& from, const WorldPoint& to) {
    const double angle = std::atan2(static_cast<double>(to.h - from.h), static_cast<double>(from.v - to.v));
    return static_cast<int32_t>(std::lround(angle / (kPi / 4.0))) & 7;
}

}  // namespace

WorldPoint SlotOffsetPoint(const WorldPoint& point, int32_t i, int32_t k, int32_t dir) {
    int32_t dv = 0;
    int32_t dh = 0;
    switch (dir & 7) {
        case 0:
            dv = kWorldUnitsPerTile * k;
            dh = kWorldUnitsPerTile * i;
            break;
        case 2:
            dv = kWorldUnitsPerTile * i;
            dh = -kWorldUnitsPerTile * k;
            break;
        case 4:
            dv = -kWorldUnitsPerTile * k;
            dh = -kWorldUnitsPerTile * i;
            break;
        case 6:
            dv = -kWorldUnitsPerTile * i;
            dh = kWorldUnitsPerTile * k;
            break;
        default: {
            // (16k, 16i) turned by dir x 45 degrees; a quarter turn takes (dv, dh) to (dh, -dv).
            const double angle = -(dir & 7) * kPi / 4.0;
            const double v = static_cast<double>(kWorldUnitsPerTile) * k;
            const double h = static_cast<double>(kWorldUnitsPerTile) * i;
            dv = static_cast<int32_t>(std::lround(v * std::cos(angle) - h * std::sin(angle)));
            dh = static_cast<int32_t>(std::lround(v * std::sin(angle) + h * std::cos(angle)));
            break;
        }
    }
    return WorldPoint{.v = point.v + dv, .h = point.h + dh};
}

int32_t cXPerson::GotoRoutingSlot(TreeStackFrame* frame, const int16_t* operands) {
    cXObject* target = module_ != nullptr ? module_->GetObject(frame->stackObjectId) : nullptr;
    if (target == nullptr) {
        return kPrimFalse;
    }
    int32_t number = 0;
    const std::vector<RoutingSlot>* slots = &routingSlots_;
    switch (operands[1]) {
        case 0:
            if (operands[0] < 0 || operands[0] >= frame->localCount) {
                Raise(kPrimErrorStackVarIndex);
            }
            number = frame->locals[operands[0]];
            break;
        case 1:
            number = operands[0];
            break;
        case 2:
            number = operands[0];
            slots = &ObjectModule::GetGlobalRoutingSlots();
            break;
        default:
            Raise(kPrimErrorRoutingSlot);
    }
    if (operands[1] != 2) {
        slots = &target->GetRoutingSlots();
    }
    if (number < 0 || number >= static_cast<int32_t>(slots->size())) {
        Raise(kPrimErrorRoutingSlot);
    }
    // A copy: the target's slots may change while the walk goes on.
    const RoutingSlot slot = (*slots)[static_cast<size_t>(number)];
    return RouteToSlot(frame, slot);
}

int32_t cXPerson::GotoRelative(TreeStackFrame* frame, const int16_t* operands) {
    const auto byteAt = [operands](int32_t n) {
        return static_cast<int8_t>((operands[n / 2] >> (n % 2 == 0 ? 0 : 8)) & 0xFF);
    };
    RoutingSlot slot;
    slot.Init();
    const int8_t direction = byteAt(2);
    const int8_t facing = byteAt(3);
    bool valid = true;
    if (direction == 0 || direction == 2 || direction == 4 || direction == 6) {
        slot.flags |= 1 << direction;
    } else if (direction == -1) {
        slot.flags |= kRoutingSlotSideBits;
        slot.maxProximity = 2;
    } else if (direction != -2) {
        valid = false;
    }
    if (valid) {
        if (facing == 0 || facing == 2 || facing == 4 || facing == 6) {
            if (direction == -2) {
                if (facing == 4) {
                    slot.flags |= kFaceAwayFlag;
                } else if (facing != 0) {
                    valid = false;
                }
            } else if (direction >= 0 && facing == direction) {
                slot.flags |= kFaceAwayFlag;
            } else if (direction < 0 || facing != (direction + 4) % 8) {
                valid = false;
            }
        } else if (facing == -1) {
            slot.flags |= kAlongLastSegmentFlag;
        } else if (facing != -2) {
            valid = false;
        }
    }
    if (!valid) {
        DumpStack();
        return kPrimFalse;
    }
    slot.runtime = byteAt(6);
    return RouteToSlot(frame, slot);
}

int32_t cXPerson::RouteToSlot(TreeStackFrame* frame, const RoutingSlot& slot) {
    const bool interruptible = slot.runtime == 1;
    // Pushing trees may move the stack: a frame of it is found again by its index.
    const bool onStack = !stack_.empty() && frame >= stack_.data() && frame < stack_.data() + stack_.size();
    const size_t frameIndex = onStack ? static_cast<size_t>(frame - stack_.data()) : 0;
    const int16_t targetId = frame->stackObjectId;
    const auto state = [this, frame, onStack, frameIndex]() -> int32_t& {
        return onStack ? stack_[frameIndex].primitiveState : frame->primitiveState;
    };
    if (state() == kStateStart) {
        if (!animator_.IsIdle()) {
            return kPrimYield;
        }
        goals_.emplace_back();
        state() = kStatePlan;
    }
    cXObject* target = module_ != nullptr ? module_->GetObject(targetId) : nullptr;
    if (target == nullptr) {
        state() = kStateFailed;
    }
    const bool began = state() == kStatePlan;
    // What waits in the queue ends a walk; but the walk of the player's order only the player's next order
    // ends: someone asking the person to answer a chat waits until the order is done, rather than the
    // order being said impossible.
    const auto nextWaits = [&] {
        bool waits = GetPendingInteractionCount() > 0 && personData_[kPersonCarriesOrder] == 0;
        for (int32_t i = 0; i < GetPendingInteractionCount() && !waits; ++i) {
            waits = pending_[(pendingRead_ + i) % kPendingRingSize].byPlayer;
        }
        return waits;
    };
    const auto inputInterrupts = [&] {
        return nextWaits() && animator_.IsInterruptible() &&
               (interruptible || (data_[kDataFlags] & kPersonInterruptibleWalkFlag) != 0);
    };
    // Every state either returns or moves on; a re-plan comes back at most once per candidate.
    for (int32_t guard = 0; guard < 64; ++guard) {
        switch (state()) {
            case kStatePlan:
            case kStateReplan: {
                const bool first = state() == kStatePlan;
                if ((data_[kDataFlags] & kPersonMayRouteFlag) == 0) {
                    state() = kStateFailed;
                    break;
                }
                if (!animator_.IsIdle()) {
                    return kPrimYield;
                }
                if (target->GetData(kDataRoom) != data_[kDataRoom]) {
                    state() = kStateOtherRoom;
                    break;
                }
                if (inputInterrupts()) {
                    state() = kStateFailed;
                    break;
                }
                // A walk onto a door part's own tile (its slot names no side) goes into the doorway or on
                // through it: one at a time.
                if (!goals_.empty()) {
                    RoutingGoal& goal = goals_.back();
                    const bool ontoDoorTile =
                        dynamic_cast<cXDoor*>(target) != nullptr && (slot.flags & kRoutingSlotDirectionBits) == 0;
                    goal.doorPart = ontoDoorTile ? target->GetId() : 0;
                    // Waited long enough (someone lingers in the doorway), the walker goes on as if the
                    // way were clear: a walk whose end is taken is refused there and tried again.
                    const DoorwayWay way = ontoDoorTile ? DoorwayRightOfWay(target) : DoorwayWay::kGo;
                    if (way == DoorwayWay::kTurnBack) {
                        state() = kStateFailed;
                        break;
                    }
                    if (way == DoorwayWay::kWait && WaitForDoorway()) {
                        state() = kStateWaitToReplan;
                        break;
                    }
                }
                switch (PlanRouteToGoal(target, slot)) {
                    case 1:
                        state() = kStateArrived;
                        break;
                    case 2:
                        if (first) {
                            data_[kDataRoutingStatus] =
                                InDoorwayTowardDoor(target) ? kDoorwayWalkRetries : kWalkRetries;
                        }
                        if (personData_[kPersonPosture] == 0) {
                            // Into a doorway and out of it the walk goes on without stopping.
                            animator_.StartWalk(routePoints_, !goals_.empty() && goals_.back().doorPart != 0);
                        }
                        state() = kStateWalking;
                        break;
                    case 3:
                        state() = kStateSitting;
                        return kPrimNoTransition;
                    default:
                        if (!goals_.empty()) {
                            AskToMakeWay(goals_.back(), target);
                        }
                        // Someone else uses the object where it is used: the walker waits its turn beside it.
                        if (const int32_t turn = WaitForTurn(target); turn != kNoTurn) {
                            state() = turn == kTurnWalking ? kStateWalkToTurn : kStateWaitForTurn;
                            break;
                        }
                        if (StepOffDoorwayToWait(target)) {
                            state() = kStateWalkToTurn;
                            break;
                        }
                        // No way onto a doorway's tile while someone still stands beside it (stepping
                        // aside out of it): the walker waits there too.
                        state() =
                            WaitForWay(target) || (!goals_.empty() && goals_.back().doorPart != 0 && WaitForDoorway())
                                ? kStateWaitToReplan
                                : kStateFailed;
                        break;
                }
                break;
            }
            case kStateWaitToReplan:
            case kStateWaitForDoor: {
                if (inputInterrupts() || goals_.empty()) {
                    state() = kStateFailed;
                    break;
                }
                RoutingGoal& goal = goals_.back();
                if (--goal.waitTicks > 0) {
                    return kPrimYield;
                }
                if (state() == kStateWaitToReplan || target->GetData(kDataRoom) == data_[kDataRoom]) {
                    // The places are looked at anew: someone who stood on one may have gone.
                    goal.ForgetPlaces();
                    state() = kStatePlan;
                    break;
                }
                // Every door scored anew, those refused before too.
                if (UseDoorToward(target, slot.runtime != 0, true) == 3) {
                    state() = kStateOtherRoom;
                    return kPrimNoTransition;
                }
                state() = WaitForWay(target) ? kStateWaitForDoor : kStateFailed;
                break;
            }
            case kStateWalkToTurn:
            case kStateWaitForTurn: {
                // Only what waits in the queue ends the wait: the player's next order, or for the person's own
                // choice anything queued.
                if (nextWaits() || goals_.empty()) {
                    if (state() == kStateWalkToTurn) {
                        animator_.StopWalk();
                    }
                    state() = kStateFailed;
                    break;
                }
                if (state() == kStateWalkToTurn) {
                    if (animator_.GetWalkStatus() == TAnimator::kWalkUnderWay) {
                        return kPrimYield;
                    }
                    // There, or the place taken meanwhile: it waits where it stands.
                    animator_.StopWalk();
                    state() = kStateWaitForTurn;
                }
                RoutingGoal& goal = goals_.back();
                if (--goal.waitTicks > 0) {
                    return kPrimYield;
                }
                goal.ForgetPlaces();
                state() = kStatePlan;
                break;
            }
            case kStateOtherRoom: {
                if (target->GetData(kDataRoom) == data_[kDataRoom]) {
                    state() = kStatePlan;
                    break;
                }
                if (UseDoorToward(target, slot.runtime != 0, began) == 3) {
                    return kPrimNoTransition;
                }
                // Every door refused (someone stood in a doorway or beyond it): tried again after a wait,
                // when doors lead there at all.
                state() = !began && WaitForWay(target) ? kStateWaitForDoor : kStateFailed;
                break;
            }
            case kStateWalking: {
                if (personData_[kPersonPosture] != 0) {
                    cXObject* seat = module_->GetObject(data_[kDataContainerId]);
                    const int16_t stand =
                        seat != nullptr ? seat->GetDefinitionField(ObjectDefinitionData::kStandTreeId) : 0;
                    if (seat != nullptr && seat->IsSeat() && stand != 0 && PushObjectTree(seat, nullptr, stand)) {
                        state() = kStateStanding;
                        return kPrimNoTransition;
                    }
                    state() = kStateFailed;
                    break;
                }
                if (inputInterrupts()) {
                    animator_.StopWalk();
                    data_[kDataRoutingStatus] = 0;
                    state() = kStateFailed;
                    break;
                }
                if (goals_.empty() || routePoints_.empty()) {
                    animator_.StopWalk();
                    state() = kStateFailed;
                    break;
                }
                // Set off for a doorway from further off, the walker looks again where the rule begins to
                // count, a whole tile clear of the doorway: someone who got into it meanwhile, or is walking
                // into it, is let through while the walker waits there, rather than both standing face to
                // face in the doorway.
                if (goals_.back().doorPart == target->GetId() &&
                    TileSteps(position_.Tile(), target->GetPosition().Tile()) == kDoorwayNearTiles &&
                    DoorwayRightOfWay(target) == DoorwayWay::kWait && WaitForDoorway()) {
                    animator_.StopWalk();
                    state() = kStateWaitToReplan;
                    break;
                }
                const int32_t status = animator_.GetWalkStatus();
                if (status == TAnimator::kWalkUnderWay) {
                    return kPrimYield;
                }
                animator_.StopWalk();
                if (status == TAnimator::kWalkArrived) {
                    state() = kStateArrived;
                    break;
                }
                // Refused (someone stands where it leads, as two people meeting in a doorway do): an
                // order waiting is taken up rather than trying again, even on a walk no order cuts short.
                if (nextWaits()) {
                    data_[kDataRoutingStatus] = 0;
                    state() = kStateFailed;
                    break;
                }
                if (--data_[kDataRoutingStatus] < 1) {
                    RoutingGoal& goal = goals_.back();
                    if (goal.chosen >= 0 && goal.chosen < static_cast<int32_t>(goal.candidates.size())) {
                        goal.candidates[static_cast<size_t>(goal.chosen)].score = 0;
                    }
                    state() = kStatePlan;
                } else {
                    state() = kStateReplan;
                }
                break;
            }
            case kStateSitting:
                state() = GetLastBranch() != 0 ? kStateArrived : kStateFailed;
                break;
            case kStateStanding:
                state() = GetLastBranch() != 0 && personData_[kPersonPosture] == 0 ? kStatePlan : kStateFailed;
                break;
            default: {
                const bool arrived = state() == kStateArrived;
                if (animator_.IsWalking() != 0) {
                    DumpStack();
                    animator_.StopWalk();
                }
                if (!goals_.empty()) {
                    goals_.pop_back();
                }
                data_[kDataRoutingStatus] = arrived ? 0 : static_cast<int16_t>(-targetId);
                if (interruptible) {
                    data_[kDataFlags] = static_cast<int16_t>(data_[kDataFlags] & ~kPersonInterruptibleWalkFlag);
                }
                return arrived ? kPrimTrue : kPrimFalse;
            }
        }
    }
    return kPrimYield;
}

void cXPerson::ComputeSlotCandidates(cXObject* target, const RoutingSlot& slot, RoutingGoal* goal) {
    const WorldPoint at = target->GetPosition();
    if ((slot.flags & kRoutingSlotDirectionBits) == 0) {
        goal->candidates.push_back(RoutingCandidate{at, kNoDirectionScore, 0});
        goal->bestScore = kNoDirectionScore;
        return;
    }
    if (!(1 <= slot.minProximity && slot.minProximity <= slot.bestProximity &&
          slot.bestProximity <= slot.maxProximity && slot.maxProximity <= kMaxProximity)) {
        return;
    }
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    if (world == nullptr) {
        return;
    }
    int32_t stand = 10 * std::max(slot.standWeight, slot.secondStandWeight);
    const int32_t sit = 10 * slot.sitWeight;
    // A slot that weighs neither standing nor sitting (Goto Relative builds such slots) would give no
    // candidate at all: standing there counts.
    if (stand <= 0 && sit <= 0) {
        stand = kUnweightedStandValue;
    }
    const int16_t targetRoom = target->GetData(kDataRoom);
    const int32_t targetFacing = target->GetData(kDataFacing) & 7;
    // The tries at one position: 0 standing, -1 the seat in front, +1 the seat behind.
    std::vector<int32_t> tries;
    if (stand < sit) {
        tries = {-1, 1};
        if (stand > 0) {
            tries.push_back(0);
        }
    } else {
        tries = {0};
        if (sit > 0) {
            tries.push_back(-1);
            tries.push_back(1);
        }
    }
    // Making way, the person keeps off the places the one who asked heads for: stepping back onto one of
    // them would have it ask again.
    const auto* asker = personData_[kPersonAskedToMakeWay] != 0
                            ? dynamic_cast<const cXPerson*>(module_->GetObject(personData_[kPersonAskedToMakeWay]))
                            : nullptr;
    const auto askerHeadsFor = [asker](int32_t x, int32_t y) {
        if (asker == nullptr || asker->goals_.empty()) {
            return false;
        }
        for (const RoutingCandidate& place : asker->goals_.back().candidates) {
            if (place.point.Tile().x == x && place.point.Tile().y == y) {
                return true;
            }
        }
        return false;
    };
    const auto usable = [&](const WorldPoint& p, int32_t dir) {
        const int32_t x = p.Tile().x;
        const int32_t y = p.Tile().y;
        if (x < kFirstTile || x > kLastTile || y < kFirstTile || y > kLastTile || askerHeadsFor(x, y)) {
            return false;
        }
        const int16_t standing = world->Objects(1).Get<int16_t>(x, y);
        if (standing != 0 && standing != id_) {
            const cXObject* other = module_->GetObject(standing);
            if (other != nullptr && other->IsPerson()) {
                goal->peopleInTheWay.push_back(standing);
            }
            return false;
        }
        if ((slot.flags & kAnyPlaceFlag) == 0) {
            if (world->GetRoomValue(x, y) != targetRoom) {
                return false;
            }
            if ((dir & 1) == 0 && (world->GetTileWalls(x, y).flags & kWallTowardTarget[dir]) != 0) {
                return false;
            }
        }
        return true;
    };
    for (int32_t j = 0; j < 8; ++j) {
        if ((slot.flags & (1 << j)) == 0) {
            continue;
        }
        const int32_t dir = (j + targetFacing) % 8;
        const int32_t kFirst = sit < 1 ? -slot.maxProximity : -slot.maxProximity - 1;
        const int32_t kLast = sit < 1 ? -slot.minProximity : std::min(1 - slot.minProximity, -1);
        const bool neighbour = (slot.flags & (1 << ((j + 2) % 8))) != 0;
        for (int32_t k = kFirst; k <= kLast; ++k) {
            const int32_t iFirst = slot.maxProximity == 1 ? 0 : k;
            const int32_t iLast = slot.maxProximity == 1 ? 0 : (neighbour ? -k - 1 : -k);
            for (int32_t i = iFirst; i <= iLast; ++i) {
                const WorldPoint p = SlotOffsetPoint(at, i, k, dir);
                if (!usable(p, dir)) {
                    continue;
                }
                for (int32_t attempt : tries) {
                    int32_t value = 0;
                    int16_t seat = 0;
                    const int32_t depth = k + attempt;
                    if (attempt == 0) {
                        value = stand;
                    } else {
                        const WorldPoint seatAt = SlotOffsetPoint(at, i, depth, dir);
                        const int32_t sx = seatAt.Tile().x;
                        const int32_t sy = seatAt.Tile().y;
                        cXObject* object = world->IsInGrid(sx, sy)
                                               ? module_->GetObject(world->Objects(1).Get<int16_t>(sx, sy))
                                               : nullptr;
                        if (object != nullptr && object->IsSeat() &&
                            (object->GetData(kDataFacing) & 7) == (dir + 4) % 8) {
                            value = sit;
                            seat = object->GetId();
                        }
                    }
                    const int32_t r2 = i * i + depth * depth;
                    if (value == 0 || r2 < slot.minProximity * slot.minProximity ||
                        r2 > slot.maxProximity * slot.maxProximity) {
                        continue;
                    }
                    const WorldPoint there = SlotOffsetPoint(at, i, depth, dir);
                    const auto distance = static_cast<int32_t>(std::floor(std::sqrt(static_cast<double>(r2))));
                    int32_t score = value + kCandidateBase -
                                    static_cast<int32_t>(std::abs(distance - slot.bestProximity) * slot.distanceWeight);
                    if (there.h == position_.h && there.v == position_.v) {
                        score += kStandingHereBonus;
                    }
                    goal->candidates.push_back(RoutingCandidate{p, score, seat});
                    goal->bestScore = std::max(goal->bestScore, score);
                    break;
                }
            }
        }
    }
}

int32_t cXPerson::PlanRouteToGoal(cXObject* target, const RoutingSlot& slot) {
    if (goals_.empty()) {
        return 0;
    }
    RoutingGoal& goal = goals_.back();
    if (goal.candidates.empty()) {
        ComputeSlotCandidates(target, slot, &goal);
    }
    int32_t result = 0;
    // Each pass either ends the loop or takes one candidate out of the running.
    for (size_t pass = 0; pass <= goal.candidates.size(); ++pass) {
        routePoints_.clear();
        RouteGoalList list;
        list.bestScore = goal.bestScore;
        std::vector<int32_t> index;
        for (size_t c = 0; c < goal.candidates.size() && static_cast<int32_t>(list.goals.size()) < kPlannerGoalLimit;
             ++c) {
            const RoutingCandidate& candidate = goal.candidates[c];
            if (candidate.score > 0) {
                list.goals.push_back(
                    RouteGoal{.y = candidate.point.v, .x = candidate.point.h, .score = candidate.score});
                index.push_back(static_cast<int32_t>(c));
            }
        }
        RouteQuery query;
        query.objects = module_;
        query.moverId = id_;
        query.targetId = target->GetId();
        query.goals = &list;
        RoutePath path;
        RoutePlanner planner;
        const bool found = !list.goals.empty() && planner.FindRoute(query, &path);
        goal.chosen = found && list.chosen >= 0 ? index[static_cast<size_t>(list.chosen)] : -1;
        if (found && goal.chosen >= 0) {
            routePoints_ = path.points;
            RoutingCandidate& chosen = goal.candidates[static_cast<size_t>(goal.chosen)];
            result = 2;
            if (chosen.seatId != 0) {
                cXObject* seat = module_->GetObject(chosen.seatId);
                const int16_t sitTree =
                    seat != nullptr ? seat->GetDefinitionField(ObjectDefinitionData::kSitTreeId) : 0;
                if (data_[kDataContainerId] == chosen.seatId) {
                    result = 1;
                } else if (sitTree != 0 && PushObjectTree(seat, nullptr, sitTree)) {
                    result = 3;
                } else {
                    result = 0;
                    chosen.score = 0;
                }
            }
        } else {
            result = 0;
            for (const RoutingCandidate& candidate : goal.candidates) {
                if (candidate.seatId != 0 && candidate.seatId == data_[kDataContainerId]) {
                    result = 1;
                }
            }
            goal.chosen = -1;
        }
        if (result != 0 || goal.chosen == -1) {
            break;
        }
    }
    if (result == 2) {
        AppendFacingPoint(target, slot);
    }
    return result;
}

void cXPerson::AppendFacingPoint(cXObject* target, const RoutingSlot& slot) {
    if (routePoints_.empty()) {
        return;
    }
    const WorldPoint last = routePoints_.back();
    const bool directions = (slot.flags & kRoutingSlotDirectionBits) != 0;
    int32_t facing = data_[kDataFacing] & 7;
    if ((slot.flags & kAlongLastSegmentFlag) != 0) {
        if (routePoints_.size() >= 2) {
            const WorldPoint before = routePoints_[routePoints_.size() - 2];
            if (before.h != last.h || before.v != last.v) {
                routePoints_.push_back(WorldPoint{.v = 2 * last.v - before.v, .h = 2 * last.h - before.h});
                return;
            }
        }
    } else if (directions && (slot.flags & kFaceTargetFlag) != 0) {
        routePoints_.push_back(target->GetPosition());
        return;
    } else {
        facing = directions ? DirectionToward(last, target->GetPosition()) : target->GetData(kDataFacing) & 7;
        if ((slot.flags & kFaceAwayFlag) != 0) {
            facing = (facing + 4) % 8;
        }
    }
    routePoints_.push_back(WorldPoint{.v = last.v + kFacingStepV[facing], .h = last.h + kFacingStepH[facing]});
}

bool cXPerson::InDoorwayTowardDoor(const cXObject* target) const {
    return dynamic_cast<const cXDoor*>(target) != nullptr && module_ != nullptr &&
           dynamic_cast<cXDoor*>(module_->GetObject(data_[kDataContainerId])) != nullptr;
}

DoorwayWay cXPerson::DoorwayRightOfWay(cXObject* part) const {
    auto* door = dynamic_cast<cXDoor*>(part);
    cXObject* partner = door != nullptr ? door->GetPartner() : nullptr;
    if (partner == nullptr || partner == part || module_ == nullptr) {
        return DoorwayWay::kGo;
    }
    const CTilePt partTile = part->GetPosition().Tile();
    const CTilePt partnerTile = partner->GetPosition().Tile();
    const auto near = [](const CTilePt& a, const CTilePt& b) { return TileSteps(a, b) <= kDoorwayNearTiles; };
    const bool inDoorway = data_[kDataContainerId] == partner->GetId();
    if (!inDoorway && (data_[kDataContainerId] == part->GetId() || !near(position_.Tile(), partTile))) {
        return DoorwayWay::kGo;
    }
    // A walker already on its way there goes before anyone who only waits to come in: that one sees it
    // walking and waits in turn.
    const bool onTheWay = animator_.IsWalkUnderWay();
    std::vector<DoorwayOther> others;
    for (cXObject* each : module_->GetPeople()) {
        const auto* other = dynamic_cast<const cXPerson*>(each);
        if (other == nullptr || other == this || !other->IsPlaced()) {
            continue;
        }
        const int16_t holder = other->GetData(kDataContainerId);
        const CTilePt at = other->GetPosition().Tile();
        // Only someone near the doorway is on the way into it: whoever is nearer gets there first.
        int16_t onto = other->goals_.empty() ? 0 : other->goals_.back().doorPart;
        if ((onto == part->GetId() && !near(at, partTile)) || (onto == partner->GetId() && !near(at, partnerTile))) {
            onto = 0;
        }
        others.push_back(DoorwayOther{
            .onTarget = holder == part->GetId() || (holder == 0 && at == partTile),
            .onOtherTile = holder == partner->GetId() || (holder == 0 && at == partnerTile),
            .headsOntoTarget = onto == part->GetId(),
            .headsOntoOther = onto == partner->GetId(),
            .walking = other->animator_.IsWalkUnderWay(),
            .first = other->GetId() < id_ && !onTheWay,
        });
    }
    return ::DoorwayRightOfWay(inDoorway, others);
}

bool cXPerson::WaitForDoorway() {
    if (goals_.empty() || goals_.back().doorwayWaits >= kDoorwayWaits) {
        return false;
    }
    RoutingGoal& goal = goals_.back();
    ++goal.doorwayWaits;
    goal.waitTicks = kDoorwayWaitTicks;
    return true;
}

bool cXPerson::WaitForWay(const cXObject* target) {
    if (goals_.empty() || module_ == nullptr) {
        return false;
    }
    RoutingGoal& goal = goals_.back();
    if (goal.wayTries >= kWayTries) {
        return false;
    }
    // Walking through a doorway, the walker does not wait in it: the door's own tree turns it back off
    // the doorway, so that whoever waits on the other side can come through.
    if (InDoorwayTowardDoor(target)) {
        return false;
    }
    // Only someone else in the plot can stand in the way.
    bool others = false;
    for (cXObject* person : module_->GetPeople()) {
        others = others || (person != this && person->IsPlaced());
    }
    if (!others) {
        return false;
    }
    ++goal.wayTries;
    goal.waitTicks = kWayWaitTicks + (id_ % kWayWaitSpread) * kWayWaitStep;
    // Just turned back off a doorway (the refused walk out named its far part): the walker tries the door
    // again at once, as the doorway's own turns keep it beside the doorway while the other passes.
    const cXObject* refused = data_[kDataRoutingStatus] < 0 ? module_->GetObject(-data_[kDataRoutingStatus]) : nullptr;
    if (dynamic_cast<const cXDoor*>(refused) != nullptr) {
        goal.waitTicks = kDoorwayWaitTicks;
    }
    return true;
}

bool cXPerson::BusyWith(const cXObject* object) {
    for (int32_t i = 1; i < GetStackSize(); ++i) {
        if (GetFrame(i)->stackObjectId == object->GetId()) {
            return true;
        }
    }
    return false;
}

int32_t cXPerson::WaitForTurn(cXObject* target) {
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    if (goals_.empty() || world == nullptr) {
        return kNoTurn;
    }
    RoutingGoal& goal = goals_.back();
    // Where someone else busy with the object stands on a place it is used from: found no place free, or
    // stepped onto the one the walk chose.
    std::vector<int16_t> inTheWay = goal.peopleInTheWay;
    for (const RoutingCandidate& candidate : goal.candidates) {
        const int32_t x = candidate.point.Tile().x;
        const int32_t y = candidate.point.Tile().y;
        if (world->IsInGrid(x, y)) {
            inTheWay.push_back(world->Objects(1).Get<int16_t>(x, y));
        }
    }
    std::vector<CTilePt> used;
    for (const int16_t id : inTheWay) {
        auto* other = id != id_ ? dynamic_cast<cXPerson*>(module_->GetObject(id)) : nullptr;
        if (other != nullptr && other->BusyWith(target)) {
            used.push_back(other->GetPosition().Tile());
        }
    }
    if (used.empty() || goal.turnWaits >= kTurnWaits) {
        return kNoTurn;
    }
    ++goal.turnWaits;
    goal.waitTicks = kTurnWaitTicks;
    if (goal.waitingTurn) {
        return kTurnWaiting;
    }
    goal.waitingTurn = true;
    // The places to wait at: free tiles of the object's room beside the other (or a tile further), but not
    // where another object is used from, in front of it, nor on a doorway's tile.
    const int16_t room = target->GetData(kDataRoom);
    const CTilePt here = position_.Tile();
    std::vector<RoutingCandidate> places;
    for (const CTilePt& at : used) {
        for (int32_t dy = -kTurnWaitTiles; dy <= kTurnWaitTiles; ++dy) {
            for (int32_t dx = -kTurnWaitTiles; dx <= kTurnWaitTiles; ++dx) {
                const int32_t x = at.x + dx;
                const int32_t y = at.y + dy;
                const int32_t off = std::max(std::abs(dx), std::abs(dy));
                const int16_t standing = world->IsInGrid(x, y) ? world->Objects(1).Get<int16_t>(x, y) : -1;
                if (off == 0 || IsOutsideLot(x, y) || (standing != 0 && standing != id_) ||
                    world->GetRoomValue(x, y) != room || InFrontOfAnother(x, y, target)) {
                    continue;
                }
                const int32_t score = kTurnBesideScore - (off - 1) * kTurnFartherLoss +
                                      (here.x == x && here.y == y ? kStandingHereBonus : 0);
                places.push_back(RoutingCandidate{TileCenterToWorld(CTilePt(x, y)), score, 0});
            }
        }
    }
    if (places.empty()) {
        return kTurnWaiting;
    }
    goal.candidates = places;
    goal.chosen = -1;
    goal.bestScore = 0;
    for (const RoutingCandidate& place : places) {
        goal.bestScore = std::max(goal.bestScore, place.score);
    }
    // The walk there ends facing the object.
    RoutingSlot beside;
    beside.flags = 1 | kFaceTargetFlag;
    if (PlanRouteToGoal(target, beside) != 2) {
        routePoints_.clear();
        return kTurnWaiting;
    }
    animator_.StartWalk(routePoints_);
    return kTurnWalking;
}

bool cXPerson::StepOffDoorwayToWait(cXObject* target) {
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    if (goals_.empty() || world == nullptr || dynamic_cast<cXDoor*>(target) != nullptr ||
        dynamic_cast<cXDoor*>(module_->GetObject(data_[kDataContainerId])) == nullptr) {
        return false;
    }
    // Free tiles of the room the walker counts in, off the doorway and not beside it along the wall's
    // axis (where the next one through would walk), nearest first.
    const CTilePt here = position_.Tile();
    std::vector<RoutingCandidate> places;
    for (int32_t dy = -kTurnWaitTiles; dy <= kTurnWaitTiles; ++dy) {
        for (int32_t dx = -kTurnWaitTiles; dx <= kTurnWaitTiles; ++dx) {
            const int32_t x = here.x + dx;
            const int32_t y = here.y + dy;
            const int32_t off = std::max(std::abs(dx), std::abs(dy));
            if (off == 0 || !world->IsInGrid(x, y) || IsOutsideLot(x, y) || world->Objects(1).Get<int16_t>(x, y) != 0 ||
                world->GetRoomValue(x, y) != data_[kDataRoom] || InFrontOfAnother(x, y, target)) {
                continue;
            }
            places.push_back(
                RoutingCandidate{TileCenterToWorld(CTilePt(x, y)), kTurnBesideScore - (off - 1) * kTurnFartherLoss, 0});
        }
    }
    if (places.empty()) {
        return false;
    }
    RoutingGoal& goal = goals_.back();
    goal.candidates = places;
    goal.chosen = -1;
    goal.bestScore = kTurnBesideScore;
    RoutingSlot beside;
    beside.flags = 1 | kFaceTargetFlag;
    if (PlanRouteToGoal(target, beside) != 2) {
        routePoints_.clear();
        goal.ForgetPlaces();
        return false;
    }
    goal.waitTicks = kTurnWaitTicks;
    animator_.StartWalk(routePoints_);
    return true;
}

bool cXPerson::InFrontOfAnother(int32_t x, int32_t y, const cXObject* target) const {
    cFixedWorld* world = module_->GetWorld();
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            if ((dx == 0 && dy == 0) || !world->IsInGrid(x + dx, y + dy)) {
                continue;
            }
            const cXObject* object = module_->GetObject(world->Objects(1).Get<int16_t>(x + dx, y + dy));
            if (object == nullptr || Whole(object) == Whole(target) || object->IsPerson()) {
                continue;
            }
            const int32_t facing = object->GetData(kDataFacing) & 7;
            const CTilePt front = WorldPoint{.v = object->GetPosition().v + kFacingStepV[facing],
                                             .h = object->GetPosition().h + kFacingStepH[facing]}
                                      .Tile();
            if (front.x == x && front.y == y) {
                return true;
            }
            const auto* door = dynamic_cast<const cXDoor*>(object);
            if (door != nullptr && door->HasPortal() && (dx == 0 || dy == 0)) {
                return true;
            }
        }
    }
    return false;
}

void cXPerson::AskToMakeWay(const RoutingGoal& goal, const cXObject* target) {
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    if (world == nullptr) {
        return;
    }
    // Someone standing still on a place itself while busy with another object (watching the television
    // from the toilet's only place) is asked too: it does not use this object, so the walker has no turn
    // to wait for. Whoever is busy with this object is waited for instead (WaitForTurn).
    std::vector<int16_t> onPlace = goal.peopleInTheWay;
    for (const RoutingCandidate& candidate : goal.candidates) {
        const CTilePt at = candidate.point.Tile();
        if (world->IsInGrid(at.x, at.y)) {
            onPlace.push_back(world->Objects(1).Get<int16_t>(at.x, at.y));
        }
    }
    for (const int16_t id : onPlace) {
        auto* other = id != id_ ? dynamic_cast<cXPerson*>(module_->GetObject(id)) : nullptr;
        if (other != nullptr && other->GetStackSize() > 1 && other->personData_[kPersonPosture] == 0 &&
            other->GetData(kDataContainerId) == 0 && !other->animator_.IsWalkUnderWay() && !other->BusyWith(target)) {
            other->personData_[kPersonAskedToMakeWay] = id_;
        }
    }
    // Those who stood on a place when the candidates were chosen, and those who have stepped onto one
    // since (a walk refused at its end); also those on a tile beside a place, as someone stopped short
    // at the edge of a doorway's tile shuts the way into it as surely as someone on it.
    std::vector<int16_t> inTheWay = goal.peopleInTheWay;
    for (const RoutingCandidate& candidate : goal.candidates) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t x = candidate.point.Tile().x + dx;
                const int32_t y = candidate.point.Tile().y + dy;
                if (world->IsInGrid(x, y)) {
                    inTheWay.push_back(world->Objects(1).Get<int16_t>(x, y));
                }
            }
        }
    }
    for (const int16_t id : inTheWay) {
        auto* other = id != id_ ? dynamic_cast<cXPerson*>(module_->GetObject(id)) : nullptr;
        // Only someone standing idle in its main tree is asked: one busy where it stands moves on by itself.
        if (other != nullptr && other->GetStackSize() <= 1 && other->personData_[kPersonPosture] == 0 &&
            other->GetData(kDataContainerId) == 0) {
            other->personData_[kPersonAskedToMakeWay] = id_;
        }
    }
}

namespace {

// Whether a door in the room of `part` other than it leads on toward the route's target.
bool HasDoorOnward(cXDoor* part, int16_t routeId) {
    ObjectModule* module = part->GetModule();
    for (cXObject* each = module != nullptr ? module->GetHead() : nullptr; each != nullptr; each = each->GetNext()) {
        auto* door = dynamic_cast<cXDoor*>(each);
        if (door != nullptr && door != part && door->HasPortal() && door->IsPlaced() &&
            door->GetData(kDataRoom) == part->GetData(kDataRoom) && door->GetRouteScore(routeId) > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int32_t cXPerson::UseDoorToward(cXObject* target, bool interruptible, bool first) {
    if (first && ComputeRouteTo(target->GetId()) == 0) {
        return 0;
    }
    const int16_t routeId = data_[kDataRouteId];
    // Each refused door is scored out, so the search ends within the doors of the plot.
    for (int32_t guard = 0; guard < 0x7FFF; ++guard) {
        cXDoor* door = cXDoor::FindBestDoor(module_, routeId, data_[kDataRoom]);
        if (door == nullptr) {
            return 0;
        }
        const int16_t portal = door->GetDefinitionField(ObjectDefinitionData::kPortalTreeId);
        auto* partner = dynamic_cast<cXDoor*>(door->GetPartner());
        if (data_[kDataRoutingStatus] == -door->GetId() || portal == 0) {
            door->SetRouteScore(routeId, 0);
            if (partner != nullptr) {
                partner->SetRouteScore(routeId, 0);
            }
            continue;
        }
        // A door whose far side is a dead end (no door on from there toward the target, as the garden
        // beyond the front door is when the way on lies through the house) leads nowhere: the scores
        // spread to both parts of every door, so such a door scores as the next way when the right one
        // was refused.
        const bool deadEnd = partner != nullptr && partner->GetData(kDataRoom) != target->GetData(kDataRoom) &&
                             !HasDoorOnward(partner, routeId);
        door->SetRouteScore(routeId, 0);
        if (partner != nullptr) {
            partner->SetRouteScore(routeId, 0);
        }
        if (deadEnd) {
            continue;
        }
        if (!PushObjectTree(door, nullptr, portal)) {
            return 0;
        }
        if (interruptible) {
            data_[kDataFlags] = static_cast<int16_t>(data_[kDataFlags] | kPersonInterruptibleWalkFlag);
        }
        return 3;
    }
    return 0;
}
