// The object and action primitives and their table: searching for objects and interactions, starting
// them, moving objects between tiles and slots, creating and killing objects, and talking to the player.
#include "sim/object/cXObject.h"

#include "sim/object/cXDoor.h"
#include "sim/object/cXMTObject.h"

#include "framework/platform/DebugStringStream.h"
#include "resfile/base/MathConstants.h"
#include "resfile/base/StringSet.h"
#include "sim/object/MissingStringReport.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/ObjectSounds.h"
#include "sim/object/PendingDialog.h"
#include "sim/person/MotiveModel.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/InteractionTest.h"
#include "sim/tree/PrimitiveErrors.h"
#include "sim/tree/PrimitiveOpcode.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/CTilePt.h"
#include "sim/world/Direction.h"
#include "sim/world/cFixedWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Bits of data word 8 the searches use.
constexpr int16_t kFoundFlag = 0x10;
// A search only reads this bit: DoFindAction (through Searchable) and DoFindFunctionalObject both
// pass over an object that carries it.
constexpr int16_t kUnavailableFlag = 0x20;
// Set on the acting object, not the found one, once DoGosubFoundAction has pushed the found tree.
constexpr int16_t kWentToFoundFlag = 0x80;

// One string serves all objects. Each message DoShowString composes overwrites it, so a pointer
// from GetShownString is good only until the next message.
std::string gShownString;

// Leaves the running primitive by exception, which is why the checks below need no return after
// it. Whatever was changed before the throw stays changed, so primitives check their operands
// before they alter anything.
[[noreturn]] void Raise(int16_t code) {
    throw TreeError{code};
}

// Byte 2k is the low byte of operand word k.
uint8_t OperandByte(const BehaviorTreeNode* node, int index) {
    // With 0x1234 in word 1, index 2 gives 0x34 and index 3 gives 0x12.
    return static_cast<uint8_t>(static_cast<uint16_t>(node->operands[index / 2]) >> (8 * (index % 2)));
}

uint32_t OperandGUID(const BehaviorTreeNode* node) {
    // Word 0 is the low half. The inner casts to uint16_t stop a negative low word from spreading
    // its sign over the high half: 0x8001 and 0x0002 give 0x00028001.
    return static_cast<uint32_t>(static_cast<uint16_t>(node->operands[0])) |
           (static_cast<uint32_t>(static_cast<uint16_t>(node->operands[1])) << 16);
}

bool TileInPlot(int32_t x, int32_t y) {
    // Takes tile numbers, not world units, and both ends are inclusive. Callers shift a point
    // right by 4 first.
    return x >= kFirstTile && x <= kLastTile && y >= kFirstTile && y <= kLastTile;
}

WorldPoint OneTileInFront(const WorldPoint& from, int16_t facing) {
    WorldPoint point = from;
    // The mask keeps the index within 0 to 7 whatever the data word holds; a facing of 8 reads
    // entry 0 and -1 reads entry 7.
    point.v += kFacingStepV[facing & 7];
    point.h += kFacingStepH[facing & 7];
    return point;
}

// Stands in as the point when a container slot decides the place, and for objects that are created
// without being put on a tile.
WorldPoint OffPlot() {
    WorldPoint point;
    point.v = cXObject::kOffPlot;
    point.h = cXObject::kOffPlot;
    return point;
}

int16_t StackVar(const TreeStackFrame* frame, int16_t index) {
    // The index comes from tree data, so it is held against both the locals this frame declares
    // and the capacity of the array. Failing either raises an error instead of reading past the
    // frame.
    if (index < 0 || index >= frame->localCount || index >= kTreeLocalCount) {
        Raise(kPrimErrorStackVarIndex);
    }
    return frame->locals[index];
}

// The found bit makes successive searches move on: an object already returned by DoFindAction is
// not offered again until DoStartSearch clears the bit. An object without a tree table has no
// interactions to offer.
bool Searchable(const cXObject* object) {
    return (object->GetData(kDataFlags) & (kFoundFlag | kUnavailableFlag)) == 0 &&
           object->GetData(kDataIdleCountdown) == 0 && object->GetTreeTable() != nullptr;
}

// A null module gives null, so callers have one result to test for both "no module" and "no such
// object".
cXObject* ObjectWithId(ObjectModule* module, int16_t id) {
    return module != nullptr ? module->GetObject(id) : nullptr;
}

// The id in the world's objects layer at the point's tile; 0 off the grid.
int16_t ObjectCellAt(const ObjectModule* module, const WorldPoint& point) {
    cFixedWorld* world = module != nullptr ? module->GetWorld() : nullptr;
    // A tile is 16 units wide, h runs along x and v along y: h = 40 is tile 2. The shift rounds
    // down, so h = -1 becomes tile -1 and is refused by the grid test, where a division would give
    // tile 0.
    const int32_t x = point.h >> 4;
    const int32_t y = point.v >> 4;
    return world != nullptr && world->IsInGrid(x, y) ? world->Objects(1).Get<int16_t>(x, y) : 0;
}

// The room at the point's tile; 0 off the plot.
int32_t RoomAt(const ObjectModule* module, const WorldPoint& point) {
    // Two points that are both off the plot compare as the same room, since each gives 0.
    cFixedWorld* world = module != nullptr ? module->GetWorld() : nullptr;
    const int32_t x = point.h >> 4;
    const int32_t y = point.v >> 4;
    return world != nullptr && TileInPlot(x, y) && world->IsInGrid(x, y) ? world->Rooms(1).Cell(x, y)[0] : 0;
}

// The frame a primitive was handed may live in my stack, which a check tree run can grow (and move):
// find it again by its position after anything that pushes.
class FrameHandle {
public:
    // Build the handle before anything that pushes, while the pointer still matches a live frame.
    // If the frame is not in this stack, index_ stays -1 and Get returns the pointer as it was
    // given.
    FrameHandle(TreeSim* machine, TreeStackFrame* frame) : machine_(machine), frame_(frame), index_(-1) {
        for (int32_t i = 0; i < machine->GetStackSize(); ++i) {
            if (machine->GetFrame(i) == frame) {
                index_ = i;
            }
        }
    }
    // The result holds only until the next push, so call this again instead of keeping the
    // pointer.
    TreeStackFrame* Get() const { return index_ >= 0 ? machine_->GetFrame(index_) : frame_; }

private:
    TreeSim* machine_;
    TreeStackFrame* frame_;
    int32_t index_;
};

}  // namespace

const char* cXObject::GetShownString() {
    return gShownString.c_str();
}

// Within one room this is the plain distance. Between rooms the doors are scored for a route to
// the other object, then the walk follows the best door of each room and adds up the legs.
// kNoRouteDistance is returned when the scoring or the walk fails.
float cXObject::TravelDistance(const cXObject* other) const {
    if (other == nullptr || other->GetData(kDataRoom) == GetData(kDataRoom)) {
        return DistanceTo(other);
    }
    // The id is only borrowed: it is not written to my kDataRouteId, so it does not count as taken
    // after this call. An id stored by ComputeRouteTo is avoided, which keeps that route's scores
    // apart from these.
    const int16_t routeId = AllocateRouteId();
    if (!cXDoor::ComputeRouteScores(module_, routeId, id_, other->id_)) {
        return kNoRouteDistance;
    }
    // From door to door, each step into the partner's room; a room on the way without a scored door
    // ends the walk as having no route, and so does a walk longer than there are doors.
    cXDoor* door = cXDoor::FindBestDoor(module_, routeId, GetData(kDataRoom));
    if (door == nullptr) {
        return kNoRouteDistance;
    }
    float distance = DistanceTo(door);
    // Each hop costs 1 for passing through the door plus the way from the partner to the next
    // door. With 5 to the first door and one hop of 7, the result is 5 + 1 + 7 = 13. The step
    // count starts at the number of objects, which bounds the walk if the scores lead in a circle.
    for (int32_t steps = module_->GetObjectCount(); door->GetData(kDataRoom) != other->GetData(kDataRoom); --steps) {
        cXMTObject* partner = door->GetPartner();
        door = steps > 0 ? cXDoor::FindBestDoor(module_, routeId, partner->GetData(kDataRoom)) : nullptr;
        if (door == nullptr) {
            return kNoRouteDistance;
        }
        distance += 1.0f + partner->DistanceTo(door);
    }
    return distance;
}

// Returns 0 when there is no module or each id up to kMaxRouteId is taken. Nothing is reserved
// here: an id counts as taken only once the caller stores it in kDataRouteId.
int16_t cXObject::AllocateRouteId() const {
    if (module_ == nullptr) {
        return 0;
    }
    // Few objects hold a route id: the lowest free one is found among theirs, sorted.
    std::vector<int16_t> taken;
    for (cXObject* each = module_->GetHead(); each != nullptr; each = each->next_) {
        const int16_t id = each->GetData(kDataRouteId);
        if (id >= 1 && id <= kMaxRouteId) {
            taken.push_back(id);
        }
    }
    std::sort(taken.begin(), taken.end());
    int16_t free = 1;
    // Works only on sorted ids. With 1, 2, 2, 4 taken, free goes to 2, then 3, the second 2 is
    // passed over, and 4 ends the loop with 3 as the answer.
    for (int16_t id : taken) {
        if (id > free) {
            break;
        }
        if (id == free) {
            ++free;
        }
    }
    return free <= kMaxRouteId ? free : 0;
}

int16_t cXObject::ComputeRouteTo(int16_t targetId) {
    if (data_[kDataRouteId] == 0) {
        data_[kDataRouteId] = AllocateRouteId();
    }
    if (data_[kDataRouteId] == 0) {
        return 0;
    }
    return cXDoor::ComputeRouteScores(module_, data_[kDataRouteId], id_, targetId) ? 1 : 0;
}

cXDoor* cXObject::GetRouteDoor() const {
    return cXDoor::FindBestDoor(module_, data_[kDataRouteId], data_[kDataRoom]);
}

// Resets the door scores for my route id. The data word is not written here.
void cXObject::ReleaseRouteKey() {
    cXDoor::ResetRouteScores(module_, data_[kDataRouteId]);
}

int32_t cXObject::DoGrab(TreeStackFrame* frame, BehaviorTreeNode*) {
    cXObject* stack = ObjectWithId(module_, frame->stackObjectId);
    // Asking before moving means a refused grab leaves the object where it was. Slot 0 is the one
    // slot used for carrying here, as in DoDrop.
    if (stack == nullptr || !stack->CanPlaceAt(position_, this, 0)) {
        return kPrimFalse;
    }
    stack->MoveTo(position_, this, 0);
    return kPrimTrue;
}

int32_t cXObject::DoDrop(TreeStackFrame*, BehaviorTreeNode*) {
    cXObject* held = GetSlotObject(0);
    if (held == nullptr) {
        return kPrimFalse;
    }
    cXObject* holder = ObjectWithId(module_, data_[kDataContainerId]);
    WorldPoint point;
    if (holder != nullptr && held->CanPlaceAt(holder->position_, nullptr, 0)) {
        point = holder->position_;
    } else {
        point = OneTileInFront(position_, data_[kDataFacing]);
        if (!held->CanPlaceAt(point, nullptr, 0)) {
            return kPrimFalse;
        }
    }
    held->MoveTo(point, nullptr, 0);
    return kPrimTrue;
}

// Clears the found bit on each object and zeroes the stack object, which also makes
// DoSetToNextObject begin at the head of the list. The bit lives on the found objects and not on
// the searcher, so the reset applies to searches by other objects as well.
int32_t cXObject::DoStartSearch(TreeStackFrame* frame, BehaviorTreeNode*) {
    for (cXObject* each = module_ != nullptr ? module_->GetHead() : nullptr; each; each = each->next_) {
        each->data_[kDataFlags] = static_cast<int16_t>(each->data_[kDataFlags] & ~kFoundFlag);
    }
    frame->stackObjectId = 0;
    return kPrimTrue;
}

// Word 0 picks the object, 0 for me and 1 for the stack object. Word 1 picks the kind of update.
// Other values in either word raise an error.
int32_t cXObject::DoUpdate(TreeStackFrame* frame, BehaviorTreeNode* node) {
    cXObject* stack = ObjectWithId(module_, frame->stackObjectId);
    const int16_t* words = node->operands;
    cXObject* whose = nullptr;
    if (words[0] == 0) {
        whose = this;
    } else if (words[0] == 1) {
        whose = stack;
        if (whose == nullptr) {
            Raise(kPrimErrorNoStackObject);
        }
    } else {
        Raise(kPrimErrorUpdateOperand);
    }
    if (words[1] == 0) {
        // The walk marks what the iterator yields for this object, so contained objects are
        // updated along with their container.
        ContainmentIterator walk(whose);
        for (cXObject* each = walk.Next(); each != nullptr; each = walk.Next()) {
            each->MarkDynamic();
        }
    } else if (words[1] == 1) {
        Commander::Broadcast(kCmdObjectUpdated, whose->id_);
    } else {
        Raise(kPrimErrorUpdateOperand);
    }
    return kPrimTrue;
}

// The stack object is the one who will act, and it must be a person. The target is another object,
// whose id is held in the local numbered by byte 1; byte 0 is the index of the interaction in the
// target's tree table.
int32_t cXObject::DoPushAction(TreeStackFrame* frame, BehaviorTreeNode* node) {
    cXObject* stack = ObjectWithId(module_, frame->stackObjectId);
    const int16_t targetId = StackVar(frame, OperandByte(node, 1));
    cXObject* target = ObjectWithId(module_, targetId);
    if (target == nullptr) {
        Raise(kPrimErrorPushActionObject);
    }
    if (target->treeTable_ == nullptr) {
        Raise(kPrimErrorNoTreeTable);
    }
    // Checked before queueing, so an index the table does not have raises an error here and never
    // enters the person's queue.
    if (target->treeTable_->GetEntry(OperandByte(node, 0)) == nullptr) {
        Raise(kPrimErrorInteractionIndex);
    }
    if (stack == nullptr) {
        Raise(kPrimErrorNoStackObject);
    }
    if (!stack->IsPerson()) {
        Raise(kPrimErrorNotAPerson);
    }
    return stack->QueueInteraction(targetId, OperandByte(node, 0), nullptr) != 0 ? kPrimTrue : kPrimFalse;
}

int32_t cXObject::DoFindFunctionalObject(TreeStackFrame* frame, BehaviorTreeNode* node) {
    const int16_t* words = node->operands;
    // Maps the operand to the data word that holds the rating, so operand 3 reads data word 36.
    // Operands 4 and 5 have no rating word and make the primitive return false.
    static const int16_t kRatingWord[8] = {31, 32, 33, 36, -1, -1, 37, 38};
    if (words[0] < 0 || words[0] > 7 || kRatingWord[words[0]] < 0) {
        return kPrimFalse;
    }
    const int16_t ratingWord = kRatingWord[words[0]];
    cXObject* best = nullptr;
    float bestScore = 0.0f;
    // Unlike DoFindAction, this neither looks at nor sets the found bit, and it does not exclude
    // me, so repeating it can return the same object.
    for (cXObject* each = module_ != nullptr ? module_->GetHead() : nullptr; each; each = each->next_) {
        const int16_t rating = each->data_[ratingWord];
        if ((each->data_[kDataFlags] & kUnavailableFlag) != 0 || each->data_[kDataIdleCountdown] > 0 || rating == 0) {
            continue;
        }
        // A rating of 50 at distance 20 scores 30. The floor of 1 keeps a distant object above the
        // starting score of 0, so it is still chosen if nothing better exists. Equal scores keep
        // the object met first in the list.
        const float score = std::max(1.0f, static_cast<float>(rating) - TravelDistance(each));
        if (score > bestScore) {
            best = each;
            bestScore = score;
        }
    }
    if (best == nullptr) {
        return kPrimFalse;
    }
    frame->stackObjectId = best->id_;
    return kPrimTrue;
}

int32_t cXObject::DoKillObject(TreeStackFrame* frame, BehaviorTreeNode* node) {
    cXObject* stack = ObjectWithId(module_, frame->stackObjectId);
    const int16_t* words = node->operands;
    cXObject* victim = nullptr;
    switch (words[0]) {
        case 0:
            victim = this;
            break;
        case 1:
            victim = stack;
            break;
        case 2:
            victim = GetSlotObject(0);
            break;
        default:
            Raise(kPrimErrorUnknownSource);
    }
    // A full queue drops the request: the tree must not go on as if the object were going.
    if (victim == nullptr || module_ == nullptr || !module_->KillObjectLater(victim->id_)) {
        return kPrimFalse;
    }
    if (victim == this) {
        // An object that deletes itself leaves the house with no other trace: whoever follows the run
        // (or wrote a damaged tree) can see which tree took it away.
        uint8_t name[256];
        // The name is a length byte followed by the characters, so 256 bytes hold the longest
        // possible name and the text starts at name + 1.
        GetName(name);
        DebugStringStream debug;
        debug << "object \"" << std::string(reinterpret_cast<const char*>(name + 1), name[0]) << "\" (id "
              << static_cast<int32_t>(id_) << ") deletes itself: "
              << (frame->source != nullptr ? frame->source->DescribeTree(frame->treeId)
                                           : "tree " + std::to_string(frame->treeId))
              << ", node " << static_cast<int32_t>(frame->node) << "; it is removed from the house\n";
        debug.Flush();
    }
    return victim == this ? kPrimYield : kPrimTrue;
}

// Serves two opcodes that lay out their operands differently. The scored one looks for the highest
// motive value weakened by distance; the other looks for the value nearest to a target. Either way
// the found object becomes the stack object and the interaction index goes to
// kDataFoundInteraction, where DoGosubFoundAction reads it.
int32_t cXObject::DoFindAction(TreeStackFrame* frame, BehaviorTreeNode* node) {
    const int16_t* words = node->operands;
    const bool scored = node->opcode == kOpFindActionNew;
    const int16_t motive = scored ? GetData(OperandByte(node, 2), words[0], nullptr, nullptr)
                                  : GetData(OperandByte(node, 0), words[1], nullptr, nullptr);
    // The motive comes from tree data and indexes the motives of a table entry, so it must be
    // checked before the loop.
    if (motive < 0 || motive >= MotiveModel::kCount) {
        Raise(scored ? kPrimErrorMotiveIndex : kPrimErrorInteractionIndex);
    }
    const int16_t target = scored ? 0 : GetData(OperandByte(node, 1), words[2], nullptr, nullptr);
    const int16_t mode = words[3];
    // Byte 3 is used only by the scored opcode. For the other one it is the high byte of word 1,
    // which is already part of the motive operand.
    const float attenuation = static_cast<float>(OperandByte(node, 3));
    // Taken before the loop because running a check tree may grow my stack and leave the frame
    // pointer stale.
    FrameHandle handle(this, frame);
    cXObject* best = nullptr;
    int16_t bestEntry = 0;
    // Holds the highest score so far for the scored opcode, but the smallest difference so far for
    // the other.
    float best_value = 0.0f;
    for (cXObject* each = module_ != nullptr ? module_->GetHead() : nullptr; each; each = each->next_) {
        if (each == this || !Searchable(each)) {
            continue;
        }
        TreeTable* table = each->treeTable_.get();
        // The floor of 1 keeps the division below from blowing up for an object at no distance.
        const float d = std::max(1.0f, TravelDistance(each));
        const float dv = static_cast<float>(each->position_.v - position_.v);
        const float dh = static_cast<float>(each->position_.h - position_.h);
        const float straight = std::sqrt(dv * dv + dh * dh);
        // Entries run from last to first and a tie does not replace the best, so equal candidates
        // favour the higher index within one object and the earlier object in the list. An empty
        // table starts at -1 and is skipped, which needs the signed index.
        for (int16_t index = static_cast<int16_t>(table->GetCount() - 1); index >= 0; --index) {
            TreeTableEntry* entry = table->GetEntry(index);
            // Entries that offer nothing for this motive are dropped before the costly step of
            // running their check tree.
            if (entry == nullptr || entry->GetMotive(motive) == 0) {
                continue;
            }
            if (scored) {
                InteractionTest test(this, each->id_, true);
                if (test.Run(table, index) == 0) {
                    continue;
                }
                // The value is taken from the entry the test leaves as current, not from the
                // table, so it must be read before another test runs. It may be 0 even though the
                // table's value was not.
                const float value =
                    static_cast<float>(InteractionTest::GetCurrentInteractionEntry()->GetMotive(motive));
                if (value == 0.0f) {
                    continue;
                }
                // With value 60, attenuation 20 and d = 2 the divisor is 20 * 0.05 * 4 = 4 and the
                // score 15. Attenuation 0 means distance does not count, and handling it apart
                // avoids dividing by zero.
                const float score = attenuation == 0.0f ? value : value / (attenuation * 0.05f * d * d);
                // The first candidate is accepted whatever its score; otherwise a negative one
                // could not beat the starting 0.
                if (best == nullptr || score > best_value) {
                    best = each;
                    bestEntry = index;
                    best_value = score;
                }
            } else {
                float value = static_cast<float>(entry->GetMotive(motive));
                // This opcode weakens by straight distance in world units, not by the route
                // through doors: a value of 80 at 16 units becomes 5. At 1 unit or less the value
                // stays as it is.
                if (straight > 1.0f) {
                    value /= straight;
                }
                // Mode 1 accepts values at or above the target, mode 2 values at or below it, and
                // other modes accept both sides.
                if ((mode == 1 && value < target) || (mode == 2 && value > target)) {
                    continue;
                }
                // With target 50, a value of 40 differs by 10 and beats 65, which differs by 15.
                const float difference = std::fabs(value - static_cast<float>(target));
                if (best != nullptr && !(difference < best_value)) {
                    continue;
                }
                // The check tree runs last, and only for an entry that would become the new best.
                InteractionTest test(this, each->id_, true);
                if (test.Run(table, index) != 0) {
                    best = each;
                    bestEntry = index;
                    best_value = difference;
                }
            }
        }
    }
    if (best == nullptr) {
        return kPrimFalse;
    }
    // Goes through the handle, since the tests above may have moved the frame. When nothing was
    // found, the stack object and the stored interaction are left as they were.
    handle.Get()->stackObjectId = best->id_;
    best->data_[kDataFlags] = static_cast<int16_t>(best->data_[kDataFlags] | kFoundFlag);
    data_[kDataFoundInteraction] = bestEntry;
    return kPrimTrue;
}

// Runs on my stack a tree that the stack object's definition names. Word 0 from 0 to 9 picks one
// of ten consecutive definition words; another operand, or a tree id of 0, gives false.
int32_t cXObject::DoCallFunctionalTree(TreeStackFrame* frame, BehaviorTreeNode* node) {
    cXObject* stack = ObjectWithId(module_, frame->stackObjectId);
    const int16_t* words = node->operands;
    if (stack == nullptr) {
        Raise(kPrimErrorNoStackObject);
    }
    // kPrepareFoodTreeId is a byte offset, halved here because the definition is read by 16-bit
    // words.
    const int16_t tree = words[0] >= 0 && words[0] <= 9
                             ? stack->GetDefinitionWord(ObjectDefinitionData::kPrepareFoodTreeId / 2 + words[0])
                             : 0;
    return tree != 0 && PushObjectTree(stack, nullptr, tree) ? kPrimNoTransition : kPrimFalse;
}

// Returns true whether or not a message could be shown, so missing text does not change the path
// of the tree.
int32_t cXObject::DoShowString(TreeStackFrame* frame, BehaviorTreeNode* node) {
    const int16_t* words = node->operands;
    iResFile* file = frame->source != nullptr ? frame->source->GetPrivateFile() : nullptr;
    StringSet strings;
    // A result of 0 means loaded, but it is also the value when there is no file, so the tests
    // below check the file as well.
    const OSErr loaded = file != nullptr ? strings.Load(file, words[0]) : 0;
    const char* text = file != nullptr && loaded == 0 ? strings.GetStringPtr(words[1]) : nullptr;
    // A damaged set is said as such (once, whoever read it first), not again as each string it lost.
    if (file != nullptr && loaded == 0 && !strings.GetDamage().empty())
        ReportDamagedStrings(file, words[0], strings.GetDamage(), "its messages are shown as far as they can be read");
    else if (file != nullptr && text == nullptr)
        ReportMissingString(file, words[0], words[1], loaded, "the message is not shown");
    if (text != nullptr && text[0] != '\0') {
        uint8_t name[256];
        GetName(name);
        // Builds the owner's name, " : " and at most 255 characters of text. It must be complete
        // before the broadcast, because listeners are told only my id and get the text from
        // GetShownString.
        gShownString.assign(reinterpret_cast<const char*>(name + 1), name[0]);
        gShownString += " : ";
        gShownString += std::string(text).substr(0, 255);
        Commander::Broadcast(kCmdShowString, id_);
    }
    return kPrimTrue;
}

int32_t cXObject::DoPlaySound(TreeStackFrame* frame, BehaviorTreeNode* node) {
    const int16_t* words = node->operands;
    const uint8_t flags = OperandByte(node, 4);
    int16_t owner = id_;
    bool looped = false;
    int32_t volume = 0;
    // 0xFF in byte 4 keeps the defaults: my own sound, not looped, volume 0. Taken as flags it
    // would set both bits and mean a looped sound owned by the stack object.
    if (flags != 0xFF) {
        owner = (flags & 2) != 0 ? frame->stackObjectId : id_;
        looped = (flags & 1) != 0;
        // The byte is signed, so 0xF6 is a volume of -10.
        volume = static_cast<int8_t>(OperandByte(node, 5));
    }
    ObjectSounds& sounds = GetObjectSounds();
    // The tree's private file is tried first, and its global file only when the first call returns
    // 0. A sound that is in neither still lets the tree go on.
    if (frame->source != nullptr &&
        sounds.PlayById(frame->source->GetPrivateFile(), words[0], looped, owner, volume) == 0) {
        sounds.PlayById(frame->source->GetGlobalFile(), words[0], looped, owner, volume);
    }
    return kPrimTrue;
}

// Runs the interaction DoFindAction chose, combining the stack object with the index in
// kDataFoundInteraction. The two belong together: changing the stack object in between would apply
// the index to another object's table.
int32_t cXObject::DoGosubFoundAction(TreeStackFrame* frame, BehaviorTreeNode*) {
    cXObject* stack = ObjectWithId(module_, frame->stackObjectId);
    // An id of 0 means no object was ever set and raises an error, while an id that no longer
    // leads to an object is an ordinary false.
    if (frame->stackObjectId == 0) {
        Raise(kPrimErrorNoStackObject);
    }
    if (stack == nullptr) {
        return kPrimFalse;
    }
    const TreeTableEntry* entry =
        stack->treeTable_ != nullptr ? stack->treeTable_->GetEntry(data_[kDataFoundInteraction]) : nullptr;
    if (entry == nullptr) {
        Raise(kPrimErrorInteractionIndex);
    }
    if (!PushObjectTree(stack, nullptr, entry->actionTree)) {
        return -1;
    }
    // Set only after the push has succeeded. The frame pointer is not used from here on, since the
    // push may have moved the frames.
    data_[kDataFlags] = static_cast<int16_t>(data_[kDataFlags] | kWentToFoundFlag);
    return kPrimNoTransition;
}

// Steps the stack object through the object list, one match per call, so a tree can loop on it
// until it returns false. Modes 1, 2 and 4 filter by person, non-person and GUID; mode 3 does not
// walk but goes to the partner of a multi-tile object.
int32_t cXObject::DoSetToNextObject(TreeStackFrame* frame, BehaviorTreeNode* node) {
    cXObject* stack = ObjectWithId(module_, frame->stackObjectId);
    const int16_t* words = node->operands;
    const int16_t mode = words[2];
    if (mode == 3) {
        // The cast gives null both for a missing stack object and for one that is not multi-tile,
        // so a single test covers the two cases.
        auto* part = dynamic_cast<cXMTObject*>(stack);
        if (part == nullptr || part->GetDefinitionField(ObjectDefinitionData::kMasterId) == 0) {
            frame->stackObjectId = 0;
            return kPrimFalse;
        }
        frame->stackObjectId = part->GetPartner()->GetId();
        return kPrimTrue;
    }
    cXObject* each = nullptr;
    // Id 0 starts at the head; otherwise the search goes on after the current object. At the end
    // of the list the stack object keeps the last match, so a new pass needs the id set back to 0.
    if (frame->stackObjectId == 0) {
        each = module_ != nullptr ? module_->GetHead() : nullptr;
    } else if (stack == nullptr) {
        return kPrimFalse;
    } else {
        each = stack->next_;
    }
    const uint32_t guid = OperandGUID(node);
    for (; each != nullptr; each = each->next_) {
        const bool person = each->IsPerson();
        // A mode not listed here matches each object. The GUID in words 0 and 1 matters only for
        // mode 4.
        const bool match = mode == 1   ? person
                           : mode == 2 ? !person
                           : mode == 4 ? each->definition_ != nullptr && each->definition_->GetGUID() == guid
                                       : true;
        if (match) {
            frame->stackObjectId = each->id_;
            return kPrimTrue;
        }
    }
    return kPrimFalse;
}

// Runs again each time the yielded node is resumed. The first run files a record and yields, later
// runs find that record by its owner and yield until it is answered, and the last one removes it
// and returns true for yes or false for another answer.
int32_t cXObject::DoShowDialog(TreeStackFrame* frame, BehaviorTreeNode* node) {
    const int16_t* words = node->operands;
    if (PendingDialog* pending = module_->FindPendingDialog(this)) {
        if (pending->state == kDialogNew || pending->state == kDialogShowing) {
            return kPrimYield;
        }
        // The answer is read before the record is removed, because pending must not be used
        // afterwards.
        const bool yes = pending->state == kDialogYes;
        module_->RemovePendingDialog(pending);
        return yes ? kPrimTrue : kPrimFalse;
    }
    PendingDialog record;
    uint8_t name[256];
    GetName(name);
    record.ownerName.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    record.owner = this;
    record.file = frame->source != nullptr ? frame->source->GetPrivateFile() : nullptr;
    record.stringSet = words[0];
    record.messageString = OperandByte(node, 2);
    record.yesString = OperandByte(node, 3);
    record.noString = OperandByte(node, 4);
    // Only 1 in byte 5 asks for a yes or no; any other value is stored as 0.
    record.yesNo = OperandByte(node, 5) == 1 ? 1 : 0;
    record.state = kDialogNew;
    module_->AddPendingDialog(record);
    return kPrimYield;
}

int32_t cXObject::DoGetObjectInFront(TreeStackFrame* frame, BehaviorTreeNode*) {
    const WorldPoint front = OneTileInFront(position_, data_[kDataFacing]);
    // The stack object is overwritten in each case: off the plot or on an empty cell it becomes 0,
    // and the primitive returns false.
    frame->stackObjectId = TileInPlot(front.h >> 4, front.v >> 4) ? ObjectCellAt(module_, front) : 0;
    return frame->stackObjectId != 0 ? kPrimTrue : kPrimFalse;
}

// Word 1 picks me (0) or the stack object (1), and word 0 says whether to hide (nonzero) or show
// (0).
int32_t cXObject::DoShowHide(TreeStackFrame* frame, BehaviorTreeNode* node) {
    cXObject* stack = ObjectWithId(module_, frame->stackObjectId);
    const int16_t* words = node->operands;
    cXObject* whose = nullptr;
    if (words[1] == 0) {
        whose = this;
    } else if (words[1] == 1) {
        whose = stack;
    } else {
        Raise(kPrimErrorShowHideParameter);
    }
    if (whose == nullptr) {
        Raise(kPrimErrorNoStackObject);
    }
    whose->data_[kDataHidden] = words[0] != 0 ? 1 : 0;
    whose->MarkDynamic();
    return kPrimTrue;
}

int32_t cXObject::DoSetHeadline(TreeStackFrame* frame, BehaviorTreeNode* node) {
    cXObject* stack = ObjectWithId(module_, frame->stackObjectId);
    const int16_t* words = node->operands;
    // A missing stack object is passed over without an error, and the primitive still returns
    // true.
    cXObject* whose = words[3] == 0 ? this : stack;
    if (whose != nullptr) {
        whose->SetHeadline(words[0], words[1], words[2], -1, 0);
    }
    return kPrimTrue;
}

// Byte 4 chooses the place, byte 5 an extra rule, and words 0 and 1 give the GUID. The place is
// worked out first, so a bad placement or a missing stack object fails before anything is created.
// On success the new object becomes the stack object.
int32_t cXObject::DoCreateObject(TreeStackFrame* frame, BehaviorTreeNode* node) {
    cXObject* stack = ObjectWithId(module_, frame->stackObjectId);
    ObjectDefinition* definition = ObjectDefinitionRegistry::FindByGUID(OperandGUID(node));
    if (definition == nullptr || module_ == nullptr) {
        return kPrimFalse;
    }
    WorldPoint point;
    cXObject* container = nullptr;
    switch (OperandByte(node, 4)) {
        case 0:
            point = OneTileInFront(position_, data_[kDataFacing]);
            break;
        // Both values put the new object into my slot 0.
        case 1:
        case 2:
            point = position_;
            container = this;
            break;
        case 3:
            if (stack == nullptr) {
                return kPrimFalse;
            }
            point = OneTileInFront(stack->position_, stack->data_[kDataFacing]);
            break;
        case 4:
            if (stack == nullptr) {
                return kPrimFalse;
            }
            point = stack->position_;
            container = stack;
            break;
        // The point lies off the plot, so the placing step below is skipped.
        case 5:
        case 6:
            point = OffPlot();
            break;
        default:
            // No placement names a point.
            return kPrimFalse;
    }
    const uint8_t special = OperandByte(node, 5);
    // Special 1 refuses to create a second object of the same definition on one tile. The walk
    // begins with the object in the tile's cell and follows slot 0 from one object to what it
    // holds.
    if (special == 1) {
        for (cXObject* there = ObjectWithId(module_, ObjectCellAt(module_, point)); there != nullptr;
             there = there->GetSlotObject(0)) {
            if (there->definition_ != nullptr && there->definition_->GetGUID() == definition->GetGUID()) {
                return kPrimFalse;
            }
            // An object that reports itself in its own slot 0 would keep this loop going for ever.
            if (there->GetSlotObject(0) == there) {
                break;
            }
        }
    }
    const int16_t newId = module_->CreateObject(definition);
    cXObject* created = ObjectWithId(module_, newId);
    if (created == nullptr) {
        return kPrimFalse;
    }
    // A point off the plot leaves the new object unplaced, and the primitive still succeeds.
    if (TileInPlot(point.h >> 4, point.v >> 4)) {
        if (!created->CanPlaceAt(point, container, 0)) {
            // The object already exists by now, so a refused place must delete it again or it
            // would stay behind unplaced.
            module_->DeleteObject(newId);
            return kPrimFalse;
        }
        created->PlaceAt(point, container, 0);
    }
    // Special 2 tells the new object who made it: its bottom frame gets my id in local 0 and my
    // stack object as its own. This must come before frame->stackObjectId is set to the new id, or
    // the object would be handed itself. An object without a frame has nowhere to store them.
    if (special == 2 && created->GetStackSize() > 0) {
        TreeStackFrame* bottom = created->GetFrame(0);
        bottom->locals[0] = id_;
        bottom->stackObjectId = frame->stackObjectId;
    }
    frame->stackObjectId = newId;
    return kPrimTrue;
}

int32_t cXObject::DoDropOnto(TreeStackFrame* frame, BehaviorTreeNode* node) {
    cXObject* stack = ObjectWithId(module_, frame->stackObjectId);
    const int16_t* words = node->operands;
    // Word 0 says how to read word 1: as the slot number itself when 0, otherwise as the index of
    // the local that holds it.
    const int16_t sourceSlot = words[0] != 0 ? StackVar(frame, words[1]) : words[1];
    const int16_t destinationSlot = words[2] != 0 ? StackVar(frame, words[2]) : words[3];
    if (GetContainerSlot(sourceSlot) == nullptr) {
        Raise(kPrimErrorSlotMissing);
    }
    if (stack == nullptr) {
        Raise(kPrimErrorNoStackObject);
    }
    cXObject* moving = GetSlotObject(sourceSlot);
    if (moving == nullptr || !moving->CanPlaceAt(OffPlot(), stack, destinationSlot)) {
        return kPrimFalse;
    }
    moving->MoveTo(OffPlot(), stack, destinationSlot);
    return kPrimTrue;
}

// Moves me to a place given by the stack object. Modes 0 and 3 use one of its routing slots, with
// the number taken from a local or straight from word 0; mode 1 uses its container slot 0; mode 2
// uses the tile in front of it.
int32_t cXObject::DoSnapToRoutingSlot(TreeStackFrame* frame, BehaviorTreeNode* node) {
    cXObject* stack = ObjectWithId(module_, frame->stackObjectId);
    const int16_t* words = node->operands;
    if (stack == nullptr) {
        Raise(kPrimErrorNoStackObject);
    }
    WorldPoint point = stack->position_;
    cXObject* container = nullptr;
    int16_t slot = 0;
    const int16_t mode = words[1];
    if (mode == 0 || mode == 3) {
        const int16_t number = mode == 0 ? StackVar(frame, words[0]) : words[0];
        if (number < 0 || number >= stack->GetRoutingSlotCount()) {
            Raise(kPrimErrorSlotMissing);
        }
        const RoutingSlot& routing = stack->routingSlots_[static_cast<size_t>(number)];
        if (routing.targetSlot < 0) {
            // Each facing step is 45 degrees, and the offset turns with the object. At facing 2
            // the angle is 90 degrees, so x = 16, y = 0 becomes h = 0, v = 16. Rounding matters
            // because the cosine is not exactly 0 there.
            const double angle = (stack->data_[kDataFacing] & 7) * 45.0 * kPi / 180.0;
            const double h = routing.x * std::cos(angle) - routing.y * std::sin(angle);
            const double v = routing.x * std::sin(angle) + routing.y * std::cos(angle);
            point.h += static_cast<int32_t>(std::lround(h));
            point.v += static_cast<int32_t>(std::lround(v));
        } else {
            slot = static_cast<int16_t>(routing.targetSlot);
            if (stack->GetContainerSlot(slot) == nullptr) {
                Raise(kPrimErrorBadTargetSlot);
            }
            container = stack;
        }
    } else if (mode == 1) {
        container = stack;
    } else if (mode == 2) {
        // Only an even facing steps one tile ahead; with an odd one the point stays at the stack
        // object's own position.
        if ((stack->data_[kDataFacing] & 1) == 0) {
            point = OneTileInFront(point, stack->data_[kDataFacing]);
        }
    } else {
        Raise(kPrimErrorSnappingMode);
    }
    if (!CanPlaceAt(point, container, slot) || RoomAt(module_, point) != RoomAt(module_, position_)) {
        return kPrimFalse;
    }
    MoveTo(point, container, slot);
    // Done after the move, so that the position held by the animator is not kept from the old
    // place.
    InvalidateAnimatorPosition();
    return kPrimTrue;
}

// Word 0 chooses whose sounds stop: mine when 0, otherwise those of the stack object. The id is
// passed on without looking the object up.
int32_t cXObject::DoKillSounds(TreeStackFrame* frame, BehaviorTreeNode* node) {
    const int16_t* words = node->operands;
    GetObjectSounds().StopByOwner(words[0] != 0 ? frame->stackObjectId : id_);
    return kPrimTrue;
}

// Entry point for the primitives above. It picks the method by the node's opcode and passes its
// result on unchanged; errors raised by a method leave through here as exceptions.
int32_t cXObject::ExecuteObjectPrimitive(TreeStackFrame* frame, BehaviorTreeNode* node) {
    using Primitive = int32_t (cXObject::*)(TreeStackFrame*, BehaviorTreeNode*);
    // Indexed by opcode; the others are the numeric executor's, a person's, or nobody's.
    static constexpr std::array<Primitive, kPrimitiveOpcodeCount> kPrimitives = [] {
        // The empty braces set each entry to null, so an opcode not filled in below is recognised
        // as unsupported. The table is built at compile time and shared by all objects.
        std::array<Primitive, kPrimitiveOpcodeCount> table{};
        table[kOpGrab] = &cXObject::DoGrab;
        table[kOpDrop] = &cXObject::DoDrop;
        table[kOpStartSearch] = &cXObject::DoStartSearch;
        table[kOpUpdate] = &cXObject::DoUpdate;
        table[kOpPushAction] = &cXObject::DoPushAction;
        table[kOpFindFunctionalObject] = &cXObject::DoFindFunctionalObject;
        table[kOpKillObject] = &cXObject::DoKillObject;
        table[kOpFindActionNew] = &cXObject::DoFindAction;
        table[kOpCallFunctionalTree] = &cXObject::DoCallFunctionalTree;
        table[kOpShowString] = &cXObject::DoShowString;
        table[kOpPlaySound] = &cXObject::DoPlaySound;
        // Shares its method with kOpFindActionNew; DoFindAction reads the opcode from the node to
        // tell them apart.
        table[kOpFindAction] = &cXObject::DoFindAction;
        table[kOpGosubFoundAction] = &cXObject::DoGosubFoundAction;
        table[kOpSetToNextObject] = &cXObject::DoSetToNextObject;
        table[kOpShowDialog] = &cXObject::DoShowDialog;
        table[kOpGetObjectInFront] = &cXObject::DoGetObjectInFront;
        table[kOpShowHide] = &cXObject::DoShowHide;
        table[kOpSetHeadline] = &cXObject::DoSetHeadline;
        table[kOpCreateObject] = &cXObject::DoCreateObject;
        table[kOpDropOnto] = &cXObject::DoDropOnto;
        table[kOpSnapToRoutingSlot] = &cXObject::DoSnapToRoutingSlot;
        table[kOpKillSounds] = &cXObject::DoKillSounds;
        return table;
    }();
    const int16_t opcode = node->opcode;
    // The range is tested before the table is read, since the opcode comes from tree data and may
    // be negative or too large.
    if (opcode < 0 || opcode >= kPrimitiveOpcodeCount || kPrimitives[opcode] == nullptr) {
        Raise(kPrimErrorUnsupportedOpcode);
    }
    return (this->*kPrimitives[opcode])(frame, node);
}
