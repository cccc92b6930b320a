// The primitives a person carries out itself: the autonomous choice, waiting for input, looking,
// reaching and headline icons.
#include <algorithm>
#include <cmath>

#include "anim/person/cXPerson.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/person/PersonMarkerSprites.h"
#include "sim/tree/InteractionTest.h"
#include "sim/tree/PrimitiveErrors.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/CTilePt.h"
#include "sim/world/SceneScale.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// Throws rather than returns, so a primitive that raises leaves at once with no result; being
// noreturn, it needs no return statement after the call.
[[noreturn]] void Raise(int16_t code) {
    throw TreeError{code};
}

// Serves twice in FindBestAction: as the margin within which two scores count as equal, and as the
// gain the best one must exceed to be chosen at all.
constexpr float kScoreTolerance = 0.001f;
constexpr int16_t kMaxBalloonKind = 2;
// Lies above the low byte of the same operand, which holds the balloon kind, so the two can be set
// independently.
constexpr int16_t kShowThirdIconBit = 0x0200;

// Trees name their locals by number; an index outside the frame's own count raises an error
// instead of touching memory beyond it.
int16_t* LocalCell(TreeStackFrame* frame, int16_t index) {
    if (index < 0 || index >= frame->localCount) {
        Raise(kPrimErrorStackVarIndex);
    }
    return &frame->locals[index];
}

}  // namespace

// Scores the interactions other objects offer and leaves the winner where the tree reads it: the
// interaction in a data word, the object as the frame's stack object. The curves must be set
// beforehand. The scored list stays readable through ActionCandidates() until the next call clears
// it.
int32_t cXPerson::FindBestAction(TreeStackFrame* frame) {
    candidates_.clear();
    // Subtracted from each score, so that what is compared is the gain over the person's present
    // happiness.
    const float baseline = curves_->GetHappiness();
    for (cXObject* r = module_ != nullptr ? module_->GetHead() : nullptr; r != nullptr; r = r->GetNext()) {
        TreeTable* table = r->GetTreeTable();
        if (r == this || (r->GetData(kDataFlags) & kPersonUnavailableFlag) != 0 || r->GetData(kDataIdleCountdown) > 0 ||
            r->GetDefinitionField(ObjectDefinitionData::kType) == ObjectDefinitionData::kTypeGlobalSimObject ||
            table == nullptr) {
            continue;
        }
        const float d = DistanceTo(r);
        for (int16_t i = static_cast<int16_t>(table->GetCount() - 1); i >= 0; --i) {
            TreeTableEntry* entry = table->GetEntry(i);
            if (entry == nullptr) {
                continue;
            }
            // Distance dilutes what is advertised, as strongly as the entry's weight says: with
            // weight 0 the scale is 0.1 at any distance, with weight 1 and distance 4 it is 0.1 /
            // 5 = 0.02.
            const float scale = 0.1f / (entry->weight * d + 1.0f);
            const TreeTableEntry* advertised = entry;
            // A check tree may refuse the interaction. When it agrees, the entry the test hands
            // back is scored in place of the table's own; should that be null, the motive block
            // stays all zero.
            if (entry->checkTree != 0) {
                InteractionTest test(this, r->GetId(), true);
                if (test.Run(table, i) == 0) {
                    continue;
                }
                advertised = InteractionTest::GetCurrentInteractionEntry();
            }
            int16_t block[MotiveModel::kCount] = {};
            for (int16_t m = 0; m < MotiveModel::kCount && advertised != nullptr; ++m) {
                block[m] = advertised->GetMotive(m);
            }
            const float score = curves_->ScoreAdvertisement(block, scale) - baseline;
            candidates_.push_back(ActionCandidate{r->GetId(), i, score});
        }
    }
    // Scores within the tolerance are equal; the order among equals is free.
    std::sort(candidates_.begin(), candidates_.end(),
              [](const ActionCandidate& a, const ActionCandidate& b) { return a.score > b.score + kScoreTolerance; });
    // A best gain of 0.0005 is no reason to act: the result is false, and the data word and stack
    // object keep their former values.
    if (candidates_.empty() || candidates_.front().score <= kScoreTolerance) {
        return kPrimFalse;
    }
    data_[kDataFoundInteraction] = candidates_.front().interaction;
    frame->stackObjectId = candidates_.front().objectId;
    return kPrimTrue;
}

// Waits on the countdown in local operands[0]. An order in the queue ends the wait; operands[1]
// decides whether it is only noticed, staying queued, or taken up here by pushing its action tree.
int32_t cXPerson::IdleForInput(TreeStackFrame* frame, const int16_t* operands) {
    int16_t* countdown = LocalCell(frame, operands[0]);
    if (GetPendingInteractionCount() == 0) {
        // Asked to make way, the person stops waiting at once, as for input: the main tree steps aside,
        // and an interaction's wait ends (the global "Wait, unless ordered").
        const bool askedToMakeWay = personData_[kPersonAskedToMakeWay] != 0;
        // A countdown of 3 yields three times and ends on the fourth pass.
        if (*countdown != 0 && !askedToMakeWay) {
            --*countdown;
            return kPrimYield;
        }
        // State 1 is left behind by an order begun further down, which also zeroed the countdown.
        // A later pass with an empty queue therefore ends at once and still reports input as seen.
        if (frame->primitiveState == 1 || askedToMakeWay) {
            data_[kDataFlags] = static_cast<int16_t>(data_[kDataFlags] | kPersonInputSeenFlag);
        } else {
            data_[kDataFlags] = static_cast<int16_t>(data_[kDataFlags] & ~kPersonInputSeenFlag);
        }
        return kPrimTrue;
    }
    data_[kDataFlags] = static_cast<int16_t>(data_[kDataFlags] | kPersonInputSeenFlag);
    if (operands[1] == 0) {
        return kPrimTrue;
    }
    // Copied out, and the read counter advanced, before any check: an order that fails is used up
    // and not tried again. The counter is reduced only to find the cell, so 9 reads cell 1 of the
    // 8.
    const PendingInteraction entry = pending_[pendingRead_ % kPendingRingSize];
    ++pendingRead_;
    cXObject* object = module_ != nullptr ? module_->GetObject(entry.objectId) : nullptr;
    TreeTable* table = object != nullptr ? object->GetTreeTable() : nullptr;
    TreeTableEntry* interaction = table != nullptr && entry.interaction >= 0 && entry.interaction < table->GetCount()
                                      ? table->GetEntry(entry.interaction)
                                      : nullptr;
    // An order that cannot be begun now (its object gone, its check failing, e.g. the bed taken since the
    // click) is dropped; the player's own is said to be so.
    const auto drop = [this, &entry] {
        if (entry.byPlayer) {
            SayOrderCannotBeDone();
            ++ordersDropped_;
        }
        // Yielding keeps the tree on this node, so the next pass can look at the next order or go
        // on waiting.
        return kPrimYield;
    };
    if (interaction == nullptr) {
        return drop();
    }
    if (interaction->checkTree != 0) {
        InteractionTest test(this, object->GetId(), false);
        if (test.Run(table, entry.interaction) == 0) {
            return drop();
        }
    }
    // The frame may move when the stack grows.
    const size_t index = static_cast<size_t>(frame - stack_.data());
    if (index >= stack_.size()) {
        return drop();
    }
    if (interaction->actionTree == 0 || !PushObjectTree(object, entry.parameters, interaction->actionTree)) {
        return drop();
    }
    ordersBegun_ += entry.byPlayer ? 1 : 0;
    // The order taken up moves the person on: an ask to make way from before is stale by the time it ends.
    personData_[kPersonAskedToMakeWay] = 0;
    // Found again by index: from the push on, neither the frame pointer nor the countdown pointer
    // may be used.
    TreeStackFrame& caller = stack_[index];
    caller.locals[operands[0]] = 0;
    caller.primitiveState = 1;
    // The pushed tree is now on top and works on the object the order named.
    stack_.back().stackObjectId = object->GetId();
    data_[kDataFlags] =
        static_cast<int16_t>((data_[kDataFlags] & ~kPersonInterruptibleWalkFlag) | kPersonInputSeenFlag);
    return kPrimNoTransition;
}

// Mode 0 hands the stack object's position to the animator and is done at once. Modes 1 and 2 turn
// the person by a walk that goes nowhere, towards the viewer or the stack object: the first pass
// starts it, later passes poll it.
int32_t cXPerson::LookTowards(TreeStackFrame* frame, const int16_t* operands) {
    const int16_t mode = operands[0];
    if (mode == 0) {
        cXObject* stack = module_ != nullptr ? module_->GetObject(frame->stackObjectId) : nullptr;
        if (stack == nullptr) {
            Raise(kPrimErrorNoStackObject);
        }
        animator_.EmptyRouteHook(stack->GetPosition());
        return kPrimTrue;
    }
    if (mode != 1 && mode != 2) {
        Raise(kPrimErrorLookTowards);
    }
    if (frame->primitiveState == 0) {
        // Only a standing person can turn this way; any other posture fails before a walk is
        // started.
        if (personData_[kPersonPosture] != 0) {
            return kPrimFalse;
        }
        routePoints_.clear();
        const WorldPoint start = position_;
        WorldPoint target;
        if (mode == 1) {
            auto* world = module_ != nullptr ? dynamic_cast<cRotatableWorld*>(module_->GetWorld()) : nullptr;
            const int32_t turns = world != nullptr ? world->GetRotation() : 0;
            // Turned into the view, one tile along both axes, turned back.
            int32_t x = start.h;
            int32_t y = start.v;
            constexpr int32_t kSide = 64 * kWorldUnitsPerTile;
            // Each pass is a quarter turn, (x, y) to (side - 1 - y, x), and four of them restore
            // the point. With one turn of the view, the tile added on both axes ends up as h plus
            // one tile and v minus one tile; with none, both grow.
            for (int32_t t = 0; t < turns; ++t) {
                const int32_t nx = kSide - 1 - y;
                y = x;
                x = nx;
            }
            x += kWorldUnitsPerTile;
            y += kWorldUnitsPerTile;
            for (int32_t t = 0; t < (4 - turns) % 4; ++t) {
                const int32_t nx = kSide - 1 - y;
                y = x;
                x = nx;
            }
            target.h = x;
            target.v = y;
        } else {
            cXObject* stack = module_ != nullptr ? module_->GetObject(frame->stackObjectId) : nullptr;
            if (stack == nullptr) {
                Raise(kPrimErrorNoStackObject);
            }
            target = stack->GetPosition();
        }
        // The first two points coincide, so there is no ground to cover; the third gives the
        // direction.
        routePoints_ = {start, start, target};
        animator_.StartWalk(routePoints_);
        frame->primitiveState = 1;
    }
    int32_t status = animator_.GetWalkStatus();
    // A refused turn counts as finished, so that the tree goes on instead of failing over a mere
    // look.
    if (status == TAnimator::kWalkRefused) {
        status = TAnimator::kWalkArrived;
    }
    if (status != TAnimator::kWalkUnderWay) {
        animator_.StopWalk();
    }
    return status == TAnimator::kWalkUnderWay ? kPrimYield : kPrimTrue;
}

// Mode 0 reaches for the stack object where it now lies; mode 1 reaches to put what is in the
// person's slot 0 into the stack object's slot named by a local; other modes have no target and
// give height -1. Without a container the height stays 0.
bool cXPerson::ResolveReachTarget(TreeStackFrame* frame, int16_t mode, const int16_t* operands, cXObject** object,
                                  cXObject** container, int16_t* slot, float* height) {
    *object = nullptr;
    *container = nullptr;
    *slot = -1;
    *height = 0.0f;
    cXObject* stack = module_ != nullptr ? module_->GetObject(frame->stackObjectId) : nullptr;
    if (mode == 0) {
        *object = stack;
        if (stack != nullptr) {
            const ObjectPlacement placement = stack->GetPlacement();
            *container = placement.container;
            *slot = placement.slot;
        }
    } else if (mode == 1) {
        *object = GetSlotObject(0);
        *container = stack;
        *slot = *LocalCell(frame, operands[2]);
    } else {
        *height = -1.0f;
        return true;
    }
    if (*container != nullptr) {
        const ContainerSlot* held = (*container)->GetContainerSlot(*slot);
        if (held == nullptr) {
            return false;
        }
        *height = held->z * kHeightTo3D * kSceneUnitsPerTile;
    }
    return true;
}

// Runs in states: 0 starts the animation, 1 waits for the moment of the grasp and moves the
// object, 2 and 3 let the animation play out and then report success or failure.
int32_t cXPerson::Reach(TreeStackFrame* frame, const int16_t* operands) {
    const int16_t mode = operands[0];
    const bool move = operands[1] != 0;
    cXObject* object = nullptr;
    cXObject* container = nullptr;
    int16_t slot = -1;
    float height = 0.0f;
    switch (frame->primitiveState) {
        case 0:
            if (!ResolveReachTarget(frame, mode, operands, &object, &container, &slot, &height)) {
                return kPrimFalse;
            }
            if (!animator_.StartReach(height, 0)) {
                // With no animation, a reach that was only for show still succeeds; one that had
                // to move something fails, as nothing was moved.
                return move ? kPrimFalse : kPrimTrue;
            }
            frame->primitiveState = 1;
            return kPrimYield;
        case 1: {
            int32_t event = -1;
            bool moment = false;
            // Empties the whole event queue, so a reach event is found even with others queued
            // around it.
            while (animator_.PopEvent(&event)) {
                moment = moment || event == TAnimator::kReachEvent;
            }
            // An animation that ends without the event counts as the moment too, otherwise the
            // tree would wait forever.
            if (!moment && !animator_.IsAnimationDone()) {
                return kPrimYield;
            }
            // Resolved afresh, since objects may have moved or gone during the passes since the
            // start.
            if (!ResolveReachTarget(frame, mode, operands, &object, &container, &slot, &height)) {
                return move ? kPrimFalse : kPrimTrue;
            }
            frame->primitiveState = 2;
            if (move) {
                // Mode 1 puts down into the container's slot, mode 0 picks up into the person's
                // slot 0; each asks first whether the place will take the object.
                if (mode == 1 && object != nullptr && container != nullptr &&
                    object->CanPlaceAt(container->GetPosition(), container, slot)) {
                    object->MoveTo(container->GetPosition(), container, slot);
                } else if (mode == 0 && object != nullptr && object->CanPlaceAt(position_, this, 0)) {
                    object->MoveTo(position_, this, 0);
                } else {
                    // Nothing to move (a reach at no target included): the reach fails once it has played.
                    frame->primitiveState = 3;
                }
            }
            return kPrimYield;
        }
        default:
            if (!animator_.IsAnimationDone()) {
                return kPrimYield;
            }
            animator_.StopAnimation();
            return frame->primitiveState == 2 ? kPrimTrue : kPrimFalse;
    }
}

void cXPerson::SayOrderCannotBeDone() {
    // Priority 1 makes the balloon show over anyone; Draw keeps headlines of priority 0 to the
    // selected person.
    SetHeadlineIcons(kShoutBalloonKind, kQuestionBalloonIcon, kCannotBalloonTicks, 1, true);
}

int32_t cXPerson::SetBalloon(const int16_t* operands) {
    // The last operand packs two values: 0x0201 is kind 1 with the third icon, while 0x0003 raises
    // the error, as kinds end at 2.
    const int16_t kind = static_cast<int16_t>(operands[3] & 0xFF);
    if (kind > kMaxBalloonKind) {
        Raise(kPrimErrorBalloonKind);
    }
    SetHeadlineIcons(kind, operands[1], operands[2], 1, (operands[3] & kShowThirdIconBit) != 0);
    return kPrimTrue;
}
