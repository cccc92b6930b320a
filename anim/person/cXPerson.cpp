#include "anim/person/cXPerson.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/StdioFiles.h"
#include "resfile/files/iResFile.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/person/PersonMarkerSprites.h"
#include "sim/save/ReconStream.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/PrimitiveErrors.h"
#include "sim/tree/PrimitiveOpcode.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/RoomManager.h"
#include "sim/world/cFixedWorld.h"

namespace {

constexpr int16_t kRoomMotive = 13;

std::unique_ptr<cXObject> MakePerson(ObjectDefinition* definition, ObjectModule* module) {
    return std::make_unique<cXPerson>(definition, module);
}

}  // namespace

cXPerson::cXPerson(ObjectDefinition* definition, ObjectModule* module) : cXObject(definition, module) {}

cXPerson::~cXPerson() = default;

void cXPerson::InstallMaker() {
    SetPersonMaker(MakePerson);
}

int32_t cXPerson::ExecutePrimitive(TreeStackFrame* frame, BehaviorTreeNode* node) {
    switch (node->opcode) {
        case kOpPersonOnly3:
            CountPrimitive();
            return FindBestAction(frame);
        case kOpIdleForInput:
            CountPrimitive();
            return IdleForInput(frame, node->operands);
        case kOpLookTowards:
            CountPrimitive();
            return LookTowards(frame, node->operands);
        case kOpGotoRelative:
            CountPrimitive();
            return GotoRelative(frame, node->operands);
        case kOpSetBalloon:
            CountPrimitive();
            return SetBalloon(node->operands);
        case kOpAnimateNew:
            CountPrimitive();
            return animator_.Animate(frame, node->operands);
        case kOpGotoRoutingSlot:
            CountPrimitive();
            return GotoRoutingSlot(frame, node->operands);
        case kOpReach:
            CountPrimitive();
            return Reach(frame, node->operands);
        default:
            return cXObject::ExecutePrimitive(frame, node);
    }
}

void cXPerson::OnFramePop() {
    if (!pushedTrees_.empty() && pushedTrees_.back().depth > GetStackSize()) {
        pushedTrees_.pop_back();
    }
}

bool cXPerson::RunSlice(int32_t now, bool stepOnce) {
    if (!TreeSim::RunSlice(now, stepOnce)) {
        return false;
    }
    if (now >= motives_.lastUpdate + kMotiveUpdateTicks) {
        motives_.lastUpdate = now;
        UpdateMotives();
    }
    animator_.Update();
    // A walk moves the person without placing it anew: the room follows the tile it stands on, so that
    // the room's score and the view's cutaway go with it.
    UpdateRoom();
    for (HeadlineSlot& headline : headlineSlots_) {
        if (headline.time > 0) {
            --headline.time;
        }
    }
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    RoomManager* rooms = world != nullptr ? world->GetRoomManager() : nullptr;
    if (const Room* room = rooms != nullptr ? rooms->GetRoom(currentRoom_) : nullptr) {
        motives_.values[kRoomMotive] = room->GetScore();
    }
    ++personData_[kPersonSlicesRun];
    return true;
}

void cXPerson::UpdateMotives() {
    if (personData_[kPersonMotivesFrozen] != 0) {
        return;
    }
    cSimulator* simulator = module_ != nullptr ? module_->GetSimulator() : nullptr;
    const int16_t period = simulator != nullptr ? simulator->GetGlobal(kGlobalDayPeriod) : 0;
    motives_.Update(personData_, period);
}

int32_t cXPerson::GetDynamicDuration() const {
    return INT_MAX;
}

void cXPerson::Draw3D() {
    animator_.Draw(PersonDrawRecord{});
}

bool cXPerson::PushObjectTree(cXObject* other, const int16_t* locals, int16_t tree) {
    if (!cXObject::PushObjectTree(other, locals, tree)) {
        return false;
    }
    pushedTrees_.push_back(PushedTreeRecord{other, static_cast<int16_t>(GetStackSize())});
    return true;
}

void cXPerson::ResetActions(cXObject* object) {
    if (object != nullptr &&
        std::none_of(pushedTrees_.begin(), pushedTrees_.end(),
                     [object](const PushedTreeRecord& record) { return record.object == object; })) {
        return;
    }
    while (!pushedTrees_.empty()) {
        const PushedTreeRecord record = pushedTrees_.back();
        pushedTrees_.pop_back();
        if (record.object != nullptr && record.object != this) {
            record.object->ResetActions(this);
        }
        while (GetStackSize() >= record.depth) {
            if (GetStackSize() == 0) {
                ReportError(kTreeErrorStackUnderflow);
                break;
            }
            PopFrame();
        }
    }
    if (cXObject* held = GetSlotObject(0); held != nullptr && module_ != nullptr) {
        module_->DeleteObject(held->GetId());
    }
    animator_.Reset();
    goals_.clear();
    pendingRead_ = 0;
    pendingWrite_ = 0;
    if (data_[kDataContainerId] != 0) {
        const WorldPoint at = position_;
        RemoveFromWorld();
        WorldPoint free;
        if (FindFreeTileNear(at, true, &free) || FindFreeTileNear(at, false, &free)) {
            PlaceAt(free, nullptr, 0);
        }
    }
    personData_[kPersonPosture] = 0;
    stack_.clear();
    // The stack starts anew at the main tree: a behaviour error it held is gone with it, so that "Clean
    // up People" starts a person stopped by one again.
    ClearError();
    Behavior* behavior = definition_ != nullptr ? definition_->GetBehavior() : nullptr;
    PushCall(behavior, nullptr, GetDefinitionField(ObjectDefinitionData::kMainTreeId));
    if (!stack_.empty()) {
        stack_.back().stackObjectId = id_;
    }
    OnWorldChanged();
}

void cXPerson::InitFromDefinition() {
    cXObject::InitFromDefinition();
    animator_.SetupCharacter(this);
    for (int16_t i = 0; i < kHeadlineSlots; ++i) {
        HeadlineSlot headline;
        headline.z = kHeadlineHeight;
        headlineSlots_.push_back(headline);
    }
    candidates_.reserve(kCandidateCapacity);
    containerSlots_.emplace_back();
    curves_ = std::make_unique<MotiveCurveSet>(motives_.values);
    const int16_t own = GetDefinitionWord(kCurveSetOffset / 2);
    iResFile* file = nullptr;
    if (own != 0) {
        file = definition_ != nullptr ? definition_->GetObjectFile() : nullptr;
    } else if (definition_ != nullptr && definition_->GetBehavior() != nullptr) {
        file = definition_->GetBehavior()->GetGlobalFile();
    }
    if (file != nullptr) {
        // Curves that cannot be read leave the built-in ones.
        (void)curves_->Load(file, own != 0 ? own : MotiveCurveSet::kDefaultCurveSet);
    }
}

void cXPerson::Restart(bool runSlice) {
    std::memset(personData_, 0, sizeof personData_);
    cXObject::Restart(runSlice);
    animator_.Reset();
}

bool cXPerson::PlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) {
    const bool placed = cXObject::PlaceAt(point, container, slot);
    UpdateRoom();
    return placed;
}

void cXPerson::OnWorldChanged() {
    animator_.SyncToPerson();
}

float* cXPerson::GetMotiveCell(int16_t index) {
    return index >= 0 && index < MotiveModel::kCount ? &motives_.values[index] : nullptr;
}

int16_t* cXPerson::GetPersonDataCell(int16_t index) {
    return index >= 0 && index < kPersonDataCount ? &personData_[index] : nullptr;
}

int16_t cXPerson::QueueInteraction(int16_t objectId, int16_t interaction, const int16_t* parameters) {
    if (pendingWrite_ - pendingRead_ > kPendingRingSize - 1) {
        return 0;
    }
    PendingInteraction& entry = pending_[pendingWrite_ % kPendingRingSize];
    entry.objectId = objectId;
    entry.interaction = interaction;
    for (int i = 0; i < 4; ++i) {
        entry.parameters[i] = parameters != nullptr ? parameters[i] : 0;
    }
    entry.byPlayer = false;
    ++pendingWrite_;
    return 1;
}

bool cXPerson::RunsOfItsOwn(int16_t objectId, int16_t interaction) const {
    // Only an interaction the main tree took up of its own, with nothing ordered before it: the frame above
    // the main tree, still on the object or on what it holds in its hand.
    if (personData_[kPersonCarriesOrder] != 0 || GetStackSize() < 2 || GetPendingInteractionCount() != 0) {
        return false;
    }
    const cXObject* object = module_ != nullptr ? module_->GetObject(objectId) : nullptr;
    const TreeStackFrame& taken = stack_[1];
    const bool inHand = object != nullptr && GetSlotObject(0) == object;
    if (object == nullptr || (taken.stackObjectId != objectId && !inHand)) {
        return false;
    }
    TreeTable* table = object->GetTreeTable();
    const TreeTableEntry* entry = table != nullptr && interaction >= 0 && interaction < table->GetCount()
                                      ? table->GetEntry(interaction)
                                      : nullptr;
    if (entry == nullptr || entry->actionTree == 0) {
        return false;
    }
    // What it holds in its hand it is busy with: the snack of a meal from the fridge, reached for, carried
    // to the table and eaten there (eating it anew would have the meal give way and the snack used up or put
    // down).
    if (inHand) {
        return true;
    }
    // An interaction begun on another object works on this one now, as the meal on the snack; but answering
    // someone is not chatting with it: the chat ordered is begun.
    const bool ownTree = object->GetDefinition() != nullptr && taken.source == object->GetDefinition()->GetBehavior();
    if (!ownTree) {
        return !object->IsPerson();
    }
    // Its own tree: the very interaction ordered.
    return taken.treeId == entry->actionTree;
}

int16_t cXPerson::QueueOrder(int16_t objectId, int16_t interaction) {
    // Sleep ordered to someone lying in that bed, say: getting up to begin it anew would drop what the
    // player asked for, and the bed might be taken meanwhile. Its walks are no longer cut short.
    if (RunsOfItsOwn(objectId, interaction)) {
        personData_[kPersonCarriesOrder] = 1;
        data_[kDataFlags] = static_cast<int16_t>(data_[kDataFlags] & ~kPersonInterruptibleWalkFlag);
        ++ordersBegun_;
        return 1;
    }
    if (QueueInteraction(objectId, interaction, nullptr) == 0) {
        return 0;
    }
    pending_[(pendingWrite_ - 1) % kPendingRingSize].byPlayer = true;
    return 1;
}

void cXPerson::PeekInteraction(int32_t i, int16_t* objectId, int16_t* interaction) const {
    if (i < 0 || i >= GetPendingInteractionCount()) {
        *objectId = 0;
        *interaction = -1;
        return;
    }
    const PendingInteraction& entry = pending_[(pendingRead_ + i) % kPendingRingSize];
    *objectId = entry.objectId;
    *interaction = entry.interaction;
}

void cXPerson::ShowHeadline(int16_t id, int32_t seconds) {
    SetHeadline(1, id, 0, 0, seconds < 0 ? -1 : seconds * 60);
}

void cXPerson::SetHeadlineIcons(int16_t a, int16_t b, int32_t duration, int16_t priority, bool third) {
    // The balloon saying an order cannot be done stays for its time: a thought of a need, which the main
    // tree has right after the order ends, would hide it before the player saw it.
    const HeadlineSlot* shown = GetHeadlineSlot(1);
    if (a == kThoughtBalloonKind && b != -1 && duration != 0 && shown != nullptr && shown->time > 0 &&
        shown->headline == kGlobalHeadlineSprites + kBalloonKindHeadlines + kShoutBalloonKind) {
        return;
    }
    if (b == -1 || duration == 0) {
        for (int16_t slot = 1; slot <= 3; ++slot) {
            SetHeadline(1, -1, slot, priority, -1);
        }
        return;
    }
    // What the person says shows at once: a thought of a need, which outlasts a spell of talk, would hide
    // the first words of a chat (the chat's order taken up right after the thought).
    if (a == kSpeechBalloonKind && shown != nullptr && shown->time > 0 &&
        shown->headline == kGlobalHeadlineSprites + kBalloonKindHeadlines + kThoughtBalloonKind) {
        for (int16_t slot = 1; slot <= 3 && slot < GetHeadlineSlotCount(); ++slot) {
            headlineSlots_[static_cast<size_t>(slot)].priority = 0;
        }
    }
    SetHeadline(1, static_cast<int16_t>(a + kBalloonKindHeadlines), 1, priority, duration);
    SetHeadline(1, static_cast<int16_t>(b + kBalloonIconHeadlines), 2, priority, duration);
    SetHeadline(1, third ? kBalloonThirdIconHeadline : -1, 3, priority, third ? duration : -1);
}

void cXPerson::UpdateRoom() {
    int16_t room = data_[kDataRoom];
    // A position read from a damaged record may lie beyond any tile index: such a person is in no room.
    const bool onAnyLot = std::fabs(animator_.h) <= TAnimator::kFarthestPosition &&
                          std::fabs(animator_.v) <= TAnimator::kFarthestPosition;
    if (animator_.IsPositionKnown()) {
        const int32_t x = onAnyLot ? static_cast<int32_t>(animator_.h) >> 4 : -1;
        const int32_t y = onAnyLot ? static_cast<int32_t>(animator_.v) >> 4 : -1;
        cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
        room = x >= 1 && y >= 1 && world != nullptr && world->IsInGrid(x, y)
                   ? static_cast<int16_t>(world->GetRoomValue(x, y))
                   : static_cast<int16_t>(-1);
    }
    if (room != currentRoom_) {
        currentRoom_ = room;
        if (IsSelected()) {
            Commander::Broadcast(kCmdSelectedPersonRoom, room);
        }
    }
}

bool cXPerson::DumpRoute(const char* fileName) const {
    FILE* file = host::OpenStdioFile(fileName, "a");
    if (file == nullptr) {
        return false;
    }
    cSimulator* simulator = module_ != nullptr ? module_->GetSimulator() : nullptr;
    std::fprintf(file, "Person:%d Ticks:%d\n", id_, simulator != nullptr ? simulator->GetTickCount() : 0);
    std::fprintf(file, "Location:(%d,%d)\n", position_.h, position_.v);
    for (size_t i = 0; i < routePoints_.size(); ++i) {
        const WorldPoint& from = routePoints_[i];
        std::fprintf(file, "Route Pt %d:(%d,%d)\n", static_cast<int>(i), from.h, from.v);
        if (i + 1 == routePoints_.size()) {
            break;
        }
        const WorldPoint& to = routePoints_[i + 1];
        int32_t lastH = INT32_MIN;
        int32_t lastV = INT32_MIN;
        for (int step = 0; step < 100; ++step) {
            const double t = step / 100.0;
            const int32_t h = static_cast<int32_t>(std::lround(from.h + (to.h - from.h) * t));
            const int32_t v = static_cast<int32_t>(std::lround(from.v + (to.v - from.v) * t));
            if (h != lastH || v != lastV) {
                std::fprintf(file, "Int Pt %3f:(%d,%d)\n", t, h, v);
            }
            lastH = h;
            lastV = v;
        }
    }
    std::fprintf(file, "\n\n");
    std::fclose(file);
    return true;
}

void cXPerson::Reconstitute(ReconStream& stream, uint32_t version) {
    cXObject::Reconstitute(stream, version);
    if (version <= 10) {
        float dropped[28] = {};
        stream.TransferFloats(dropped, 28);
    }
    if (version > 2) {
        animator_.Reconstitute(stream, version);
    }
    if (version > 3) {
        stream.TransferFloats(motives_.values, MotiveModel::kCount);
        if (version > 7) {
            stream.TransferFloats(motives_.snapshot, MotiveModel::kCount);
        } else if (stream.IsReading()) {
            std::fill(std::begin(motives_.snapshot), std::end(motives_.snapshot), 0.0f);
        }
        if (stream.IsReading()) {
            // A saved value outside the motives' range (or not a number) would spread through the update.
            for (float& value : motives_.values) {
                value = std::isnan(value) ? 0.0f : std::clamp(value, MotiveModel::kMinimum, MotiveModel::kMaximum);
            }
        }
    }
    if (version > 10) {
        stream.TransferShorts(personData_, kPersonDataCount);
    }
    if (version > 12) {
        int32_t goalCount = static_cast<int32_t>(goals_.size());
        // A goal takes at least three words.
        stream.TransferCount(goalCount, 12, kMaxSavedGoals);
        if (stream.IsReading()) {
            goals_.assign(static_cast<size_t>(goalCount), RoutingGoal{});
        }
        for (RoutingGoal& goal : goals_) {
            int32_t head[2] = {goal.chosen, goal.bestScore};
            stream.TransferLongs(head, 2);
            int32_t count = static_cast<int32_t>(goal.candidates.size());
            stream.TransferCount(count, 14, kMaxSavedCandidates);
            if (stream.IsReading()) {
                goal.chosen = head[0];
                goal.bestScore = head[1];
                goal.candidates.assign(static_cast<size_t>(count), RoutingCandidate{});
                if (goal.chosen < -1 || goal.chosen >= count) {
                    throw ReconError("person record: a routing goal's chosen candidate does not exist");
                }
            }
            for (RoutingCandidate& candidate : goal.candidates) {
                int32_t words[3] = {candidate.point.h, candidate.point.v, candidate.score};
                stream.TransferLongs(words, 3);
                stream.TransferShorts(&candidate.seatId, 1);
                if (stream.IsReading()) {
                    candidate.point.h = words[0];
                    candidate.point.v = words[1];
                    candidate.score = words[2];
                }
            }
        }
    }
    if (stream.IsReading()) {
        // A walk under way goes on along the route the controller kept.
        routePoints_ = animator_.route;
        cXObject::OnWorldChanged();
        OnWorldChanged();
        UpdateRoom();
    }
}
