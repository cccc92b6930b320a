/*
 * Holds one simulated object: its data words, tree stack, slots and place in the world.
 * Containment is recorded on both sides, as an id in the holder's slot or on the world tile and as
 * container and slot words in the held object; Occupy and Vacate keep the two in step. A move
 * first lifts the object with Remove, then ApplyPlacement checks the target, settles stacking and
 * records the result. Restart rebuilds the state from the definition around that same pair, and
 * Reconstitute reads or writes it as a versioned record.
 */
#include "sim/object/cXObject.h"

#include "sim/object/ObjectSounds.h"
#include "sim/object/cXMTObject.h"
#include "sim/person/PersonMarkerSprites.h"

#include "host/RunReport.h"
#include "resfile/base/StringSet.h"
#include "resfile/toolbox/MacRect.h"
#include "sim/object/DamagedTableReport.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/SlotResource.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/PrimitiveNames.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/CTilePt.h"
#include "sim/world/cFixedWorld.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool TileInPlot(int32_t x, int32_t y) {
    return x >= kFirstTile && x <= kLastTile && y >= kFirstTile && y <= kLastTile;
}

// Indexed by the definition's type word, so the order is fixed; GetTypeName's upper limit of 9 has
// to grow with the list.
const char* const kTypeNames[] = {"unknown",   "food",   "person",     "container", "furniture",
                                  "structure", "animal", "simulation", "door",      "mouse"};

// The fixed texts of the primitives' own codes 32-42.
const char* const kPrimitiveErrorTexts[] = {"Bad target slot specified in routing slot.",
                                            "Person data field is out of range.",
                                            "Show hide parameter is out of expected range.",
                                            "Index into object definition out of range.",
                                            "Invalid snapping mode specified",
                                            "Invalid routing slot specified",
                                            "Divide by zero.",
                                            "Bad parameter in look towards primitive.",
                                            "Bad room id specified",
                                            "Bad room value requested.",
                                            "Invalid global sim call."};
constexpr int16_t kErrorStringSet = 128;
// The range must match the eleven texts above: code 38 takes index 6, "Divide by zero."
constexpr int16_t kFirstFixedError = 32;
constexpr int16_t kLastFixedError = 42;

}  // namespace

// One sprite set shared by all objects; SetHeadline takes it when its global argument is not 0.
const SpriteSet* cXObject::globalHeadlines_ = nullptr;

cXObject::cXObject(ObjectDefinition* definition, ObjectModule* module)
    : module_(module),
      next_(nullptr),
      id_(0),
      footprint_{0, 0, 0, 0},
      active_(1),
      flags_(0),
      definition_(definition),
      lastDrawn_(INT_MAX),
      dynamicSince_(0),
      drawLayer_(1) {
    std::memset(attributes_, 0, sizeof(attributes_));
    std::memset(temps_, 0, sizeof(temps_));
    std::memset(data_, 0, sizeof(data_));
    // Off the plot, so IsPlaced stays false until a placement or a restored record sets a
    // position.
    position_.v = kOffPlot;
    position_.h = kOffPlot;
}

cXObject::~cXObject() {
    // Sounds are tied to the owner by id, so they are stopped while the id is still known. Lifting
    // the object from its tile or slot is the work of Remove, not of this body.
    GetObjectSounds().StopByOwner(id_);
}

void cXObject::ReportError(int16_t code) {
    // The object stands still from now on; whoever wrote its trees must hear where and why, with or
    // without a trace window. A damaged tree was said by name when it loaded: its stop is not said twice.
    if (!IsErrorSaidAtLoad())
        host::ReportProblem(ErrorReportText(code));
    // Sent even when the report above was held back, so a trace still learns of the stop.
    Commander::Broadcast(kCmdTraceObject, id_);
}

// Builds one line from the outside in: object, tree, node, opcode, error text, reason. With an
// empty stack and no reason, code 38 in object "Lamp" with id 12 reads: behaviour error in object
// "Lamp" (id 12): Divide by zero. (error 38).
std::string cXObject::ErrorReportText(int16_t code) {
    const auto text = [](ConstPStr p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); };
    uint8_t name[256];
    GetName(name);
    std::string report = "behaviour error in object \"" + text(name) + "\" (id " + std::to_string(id_) + ")";
    if (const TreeStackFrame* frame = GetTopFrame()) {
        std::string tree;
        if (frame->source != nullptr) {
            tree = frame->source->DescribeTree(frame->treeId);
        } else {
            uint8_t treeName[256];
            frame->GetTreeName(treeName);
            tree = "tree " + std::to_string(frame->treeId) + " \"" + text(treeName) + "\"";
        }
        report += ": " + tree + ", node " + std::to_string(frame->node);
        const int16_t opcode = GetCurrentOpcode();
        // Opcodes from 256 up are calls of the tree with that number, lower ones are primitives; a
        // negative opcode adds nothing to the line.
        if (opcode >= 256) {
            report += ", a call of tree " + std::to_string(opcode);
        } else if (opcode >= 0) {
            const std::string name = PrimitiveName(opcode);
            report += ", primitive " + std::to_string(opcode) + (name.empty() ? "" : " \"" + name + "\"");
        }
    }
    uint8_t errorText[256];
    GetErrorText(code, errorText);
    report += ": " + text(errorText) + " (error " + std::to_string(code) + ")";
    return GetErrorWhy().empty() ? report : report + ": " + GetErrorWhy();
}

int16_t cXObject::GetDefinitionWord(int16_t n) const {
    // Word n is asked for at 2n, so word 13 is read at 26. An object without a definition reads 0
    // everywhere.
    return definition_ != nullptr ? definition_->GetData().GetWord(2 * n) : 0;
}

bool cXObject::IsPerson() const {
    return GetDefinitionField(ObjectDefinitionData::kType) == ObjectDefinitionData::kTypePerson;
}

bool cXObject::IsSeat() const {
    return GetDefinitionField(ObjectDefinitionData::kSitTreeId) != 0;
}

void cXObject::SetData(int16_t index, int16_t value) {
    // An index out of range is dropped silently; the caller is not told.
    if (index >= 0 && index < kDataCount) {
        data_[index] = value;
    }
}

void cXObject::SetFlags(int32_t flags) {
    auto* part = dynamic_cast<cXMTObject*>(this);
    // On a multi-tile object the flags go to every part, starting at the lead. For a single object
    // the advance step yields null, so the loop runs once.
    for (cXObject* each = part != nullptr ? part->GetLead() : this; each != nullptr;
         each = part != nullptr ? static_cast<cXMTObject*>(each)->GetNextPart() : nullptr) {
        if (each->flags_ != flags) {
            each->flags_ = flags;
            each->MarkDynamic();
        }
    }
}

// Sets up what the definition provides: stack, tree tables and slots. It leaves the object off the
// plot and starts no tree; that is left to Restart.
void cXObject::InitFromDefinition() {
    InitStack(GetDefinitionField(ObjectDefinitionData::kStackSize), temps_);
    iResFile* file = definition_ != nullptr ? definition_->GetObjectFile() : nullptr;
    treeTable_.reset();
    if (GetDefinitionField(ObjectDefinitionData::kTreeTableId) != 0) {
        const int16_t id = GetDefinitionField(ObjectDefinitionData::kTreeTableId);
        treeTable_ = std::make_unique<TreeTable>(kObjectTreeTableValues);
        // Load answers 0 on success. The fault is reported before the table can be dropped,
        // because it is read from the table itself.
        const bool loaded = treeTable_->Load(file, id, 0) == 0;
        ReportDamagedInteractionTable(file, id, treeTable_->GetFault());
        if (!loaded) {
            treeTable_.reset();
        }
    }
    if (const int16_t id = GetDefinitionField(ObjectDefinitionData::kSlotsId); id != 0 && file != nullptr) {
        SlotResource slots(file, id);
        if (!slots.Load(id, &containerSlots_, &routingSlots_, &headlineSlots_))
            ReportDamagedSlots(file, id, slots.GetFault());
    }
    // Called for its side effect: an object whose slot resource gave no container slot still gets
    // slot 0.
    GetFirstContainerSlot();
    reflexiveTreeTable_.reset();
    if (GetDefinitionField(ObjectDefinitionData::kReflexiveTreeTableId) != 0) {
        reflexiveTreeTable_ = std::make_unique<TreeTable>(0);
        // A reflexive table that does not load is dropped, so the pointer is either null or a
        // loaded table.
        if (reflexiveTreeTable_->Load(file, GetDefinitionField(ObjectDefinitionData::kReflexiveTreeTableId), 0) != 0) {
            reflexiveTreeTable_.reset();
        }
    }
    position_.v = kOffPlot;
    position_.h = kOffPlot;
}

void cXObject::Restart(bool runSlice) {
    // The placement must be read first: Remove clears the container and slot words, and the memset
    // below clears the rest.
    const ObjectPlacement kept = GetPlacement();
    if (kept.placed != 0) {
        Remove();
    }
    // The facing is the one data word carried over. Id, version and creation date are written
    // anew, and everything else starts at 0.
    const int16_t facing = data_[kDataFacing];
    std::memset(data_, 0, sizeof(data_));
    std::memset(attributes_, 0, sizeof(attributes_));
    std::memset(temps_, 0, sizeof(temps_));
    data_[kDataFacing] = facing;
    data_[kDataObjectId] = id_;
    data_[kDataObjectVersion] = GetDefinitionField(ObjectDefinitionData::kObjectVersion);
    int16_t year = 0, month = 0, day = 0;
    if (module_ != nullptr) {
        module_->GetDate(&year, &month, &day);
    }
    data_[kDataCreationYear] = year;
    data_[kDataCreationMonth] = month;
    data_[kDataCreationDay] = day;
    Behavior* behavior = definition_ != nullptr ? definition_->GetBehavior() : nullptr;
    // The machine is set to the main tree before the init tree runs, so nothing is left of the
    // earlier stack.
    ResetToTree(behavior, GetDefinitionField(ObjectDefinitionData::kMainTreeId));
    if (treeTable_ != nullptr && definition_ != nullptr) {
        treeTable_->Load(definition_->GetObjectFile(), GetDefinitionField(ObjectDefinitionData::kTreeTableId), 1);
    }
    if (GetDefinitionField(ObjectDefinitionData::kInitTreeId) != 0) {
        RunWithoutLocals(behavior, id_, GetDefinitionField(ObjectDefinitionData::kInitTreeId));
    }
    if (runSlice) {
        RunSlice(0, false);
    }
    // Put back only now, because ApplyPlacement reads data words such as size, level and wall
    // placement that were cleared above and that the init tree may set. If the old place no longer
    // fits, the object stays off the plot.
    if (kept.placed != 0) {
        ApplyPlacement(kept, false);
    }
    // A surface needs two slots: slot 0 for what rests on it and slot 1 for a surface stacked on
    // top.
    if (IsSurface() && GetContainerSlotCount() < 2) {
        SetContainerSlotCount(2);
    }
    UpdateAge(year, month, day);
}

void cXObject::ResetActions(cXObject* object) {
    // A reset tree takes the place of the restart; it receives the given object's id, or 0 without
    // one. Only an object without such a tree is restarted.
    if (const int16_t resetTree = GetDefinitionField(ObjectDefinitionData::kResetTreeId); resetTree != 0) {
        Behavior* behavior = definition_ != nullptr ? definition_->GetBehavior() : nullptr;
        RunWithoutLocals(behavior, object != nullptr ? object->id_ : 0, resetTree);
        return;
    }
    RestartInPlace();
}

void cXObject::StartAgain() {
    ResetActions(nullptr);
    // A reset tree does not run on a machine that holds an error: the object is restarted instead.
    if (GetErrorCode() != kTreeErrorNone)
        RestartInPlace();
}

void cXObject::RestartInPlace() {
    // The placement as a new placement would name it: a surface on a surface is found again through
    // the stack rather than put into a container, which surfaces refuse.
    const ObjectPlacement kept = GetPlacement();
    // Unlike the Remove inside Restart, this runs the pickup tree, and PlaceAt below runs the
    // placement tree. The three calls are virtual, so on a multi-tile object they lift, restart
    // and place the whole group.
    RemoveFromWorld();
    Restart(true);
    if (kept.placed != 0) {
        PlaceAt(kept.point, kept.container, kept.slot);
    }
}

bool cXObject::PushObjectTree(cXObject* other, const int16_t* locals, int16_t tree) {
    // The tree comes from the other object's behaviour but runs on this object's stack. A null
    // other gives a null behaviour and stack object 0.
    Behavior* behavior =
        other != nullptr && other->definition_ != nullptr ? other->definition_->GetBehavior() : nullptr;
    if (!PushCall(behavior, locals, tree)) {
        return false;
    }
    // Only after a successful push is the top frame the new one; before that this would overwrite
    // the caller's frame.
    GetTopFrame()->stackObjectId = other != nullptr ? other->id_ : 0;
    return true;
}

void cXObject::GetName(PStr out) const {
    if (definition_ == nullptr) {
        out[0] = 0;
        return;
    }
    ConstPStr name = definition_->GetName();
    // The first byte is the length, so a name of 4 characters copies 5 bytes. The buffer must have
    // room for up to 256.
    std::memcpy(out, name, static_cast<size_t>(name[0]) + 1);
}

void cXObject::GetTypeName(char* out, int32_t size) const {
    const int16_t type = GetDefinitionField(ObjectDefinitionData::kType);
    // Types outside 0 to 9 give an empty name; a long name is cut to the buffer's size.
    const char* name = type >= 0 && type <= 9 ? kTypeNames[type] : "";
    std::snprintf(out, static_cast<size_t>(size), "%s", name);
}

iResFile* cXObject::GetErrorFile() const {
    return module_ != nullptr ? module_->GetErrorFile() : nullptr;
}

// Sources are tried in order: 0, the fixed texts for 32 to 42, the tree machine's own texts, then
// for codes 1 to 31 the string set in the error file. A code that none of them knows keeps the
// first text.
void cXObject::GetErrorText(int16_t code, PStr out) const {
    const char* text = "Condition unknown.";
    // Lives outside the branch that fills it, because text points into it after the string set is
    // gone.
    std::string loaded;
    if (code == 0) {
        text = "No Error";
    } else if (code >= kFirstFixedError && code <= kLastFixedError) {
        text = kPrimitiveErrorTexts[code - kFirstFixedError];
    } else if (const char* machine = GetTreeErrorText(code)) {
        text = machine;
    } else if (code >= 1 && code < kFirstFixedError && GetErrorFile() != nullptr) {
        // The texts of the other primitive codes are data; a missing one reads as unknown.
        StringSet strings;
        if (strings.Load(GetErrorFile(), kErrorStringSet) == 0 && strings.GetStringPtr(code) != nullptr) {
            loaded = strings.GetStringPtr(code);
            text = loaded.c_str();
        }
    }
    CopyCStrToPStr255(text, out);
}

void cXObject::DumpStack() {
    uint8_t name[256];
    GetName(name);
    // Names carry a length byte and no terminator, so they are printed with an explicit length.
    std::printf("Object name: %.*s\nStack size: %d\n", name[0], reinterpret_cast<const char*>(name + 1),
                GetStackSize());
    // Runs from the highest frame index down, so the frame pushed last is printed first.
    for (int32_t i = GetStackSize() - 1; i >= 0; --i) {
        const TreeStackFrame* frame = GetFrame(i);
        std::printf("  Frame %d:\n", i);
        const cXObject* target = module_ != nullptr ? module_->GetObject(frame->stackObjectId) : nullptr;
        if (target != nullptr) {
            uint8_t targetName[256];
            target->GetName(targetName);
            std::printf("    Object: id %d name '%.*s'\n", frame->stackObjectId, targetName[0],
                        reinterpret_cast<const char*>(targetName + 1));
        } else {
            std::printf("    Object: id %d NULL\n", frame->stackObjectId);
        }
        uint8_t treeName[256];
        frame->GetTreeName(treeName);
        std::printf("    Tree: id %d name '%.*s'\n", frame->treeId, treeName[0],
                    reinterpret_cast<const char*>(treeName + 1));
        std::printf("    Node: %d\n", frame->node);
        std::printf("    Prim state: %d\n", frame->primitiveState);
        std::printf("    Locals:");
        for (int16_t n = 0; n < frame->localCount && n < kTreeLocalCount; ++n) {
            std::printf(" %d", frame->locals[n]);
        }
        std::printf("\n");
    }
    std::fflush(stdout);
}

int16_t cXObject::GetCurrentValue() const {
    if (definition_ == nullptr) {
        return 0;
    }
    return GetCurrentValue(definition_->GetData());
}

int16_t cXObject::GetCurrentValue(const ObjectDefinitionData& priced) const {
    // Such an object keeps its value in its own data word, and the price formula is passed over.
    if (priced.GetWord(ObjectDefinitionData::kSelfDepreciating) != 0) {
        return data_[kDataCurrentValue];
    }
    // Price 500, initial depreciation 75 and 5 a month give 500 - 60 - 75 = 365 after 12 months.
    // After 100 months the sum is -75, and a depreciation limit of 100 is returned instead.
    const int16_t value =
        static_cast<int16_t>(priced.GetWord(ObjectDefinitionData::kPrice) -
                             priced.GetWord(ObjectDefinitionData::kMonthlyDepreciation) * data_[kDataAgeMonths] -
                             priced.GetWord(ObjectDefinitionData::kInitialDepreciation));
    return std::max(priced.GetWord(ObjectDefinitionData::kDepreciationLimit), value);
}

void cXObject::UpdateAge(int16_t year, int16_t month, int16_t day) {
    // A month counts once its day is reached. From day 20 of month 11 to day 10 of month 2 in the
    // next year, months is 2 - 11 - 1 = -10 and years is 1, so the ages are 0 years and 2 months.
    const int32_t months = month - data_[kDataCreationMonth] - (day < data_[kDataCreationDay] ? 1 : 0);
    const int32_t years = year - data_[kDataCreationYear];
    data_[kDataAgeYears] = static_cast<int16_t>(years - (months < 0 ? 1 : 0));
    data_[kDataAgeMonths] = static_cast<int16_t>(months + 12 * years);
}

// Slots.

ContainerSlot* cXObject::GetContainerSlot(int16_t index) {
    if (index < 0 || index >= GetContainerSlotCount()) {
        return nullptr;
    }
    return &containerSlots_[static_cast<size_t>(index)];
}

ContainerSlot* cXObject::GetFirstContainerSlot() {
    // Creates slot 0 when there is none, so the result is not null.
    if (containerSlots_.empty()) {
        SetContainerSlotCount(1);
    }
    return &containerSlots_[0];
}

void cXObject::SetContainerSlotCount(int16_t count) {
    // Only grows; existing slots keep their contents. Growing may move the vector, so slot
    // pointers taken earlier must not be used afterwards.
    while (GetContainerSlotCount() < count) {
        containerSlots_.emplace_back();
    }
}

int16_t cXObject::GetSlotCount() const {
    return static_cast<int16_t>(containerSlots_.size() + headlineSlots_.size() + routingSlots_.size());
}

bool cXObject::GetSlotByIndex(int16_t index, SlotDescriptor* out) const {
    if (index < 0 || index >= GetSlotCount() || out == nullptr) {
        return false;
    }
    *out = SlotDescriptor{};
    // One index runs over container, headline and routing slots in that order. With 2 container
    // slots and 1 headline slot, index 2 is the headline slot and index 4 is routing slot 4 - 2 -
    // 1 = 1.
    size_t i = static_cast<size_t>(index);
    if (i < containerSlots_.size()) {
        const ContainerSlot& slot = containerSlots_[i];
        out->kind = 0;
        out->x = slot.x;
        out->y = slot.y;
        out->z = slot.z;
        out->capacity = slot.capacity;
        out->spare = slot.spare;
        return true;
    }
    i -= containerSlots_.size();
    if (i < headlineSlots_.size()) {
        const HeadlineSlot& slot = headlineSlots_[i];
        out->kind = 1;
        out->x = slot.x;
        out->y = slot.y;
        out->z = slot.z;
        return true;
    }
    i -= headlineSlots_.size();
    // No further range check is needed: the index was tested against the sum of the three lists.
    const RoutingSlot& slot = routingSlots_[i];
    out->kind = 3;
    out->x = slot.x;
    out->y = slot.y;
    out->z = slot.z;
    out->standWeight = slot.standWeight;
    out->sitWeight = slot.sitWeight;
    out->secondStandWeight = slot.secondStandWeight;
    out->flags = slot.flags;
    out->targetSlot = slot.targetSlot;
    out->minProximity = slot.minProximity;
    out->maxProximity = slot.maxProximity;
    out->bestProximity = slot.bestProximity;
    out->distanceWeight = slot.distanceWeight;
    return true;
}

const HeadlineSlot* cXObject::GetHeadlineSlot(int16_t index) const {
    if (index < 0 || index >= GetHeadlineSlotCount()) {
        return nullptr;
    }
    return &headlineSlots_[static_cast<size_t>(index)];
}

// False means that the slot does not exist. A headline turned away by the one already showing
// still returns true.
bool cXObject::SetHeadline(int16_t global, int16_t headline, int16_t slot, int16_t priority, int32_t time) {
    if (slot < 0 || slot >= kHeadlineSlotCount || slot >= GetHeadlineSlotCount()) {
        return false;
    }
    HeadlineSlot& shown = headlineSlots_[static_cast<size_t>(slot)];
    // A headline with a longer time left keeps the slot; equal times give way to the new one. The
    // two priorities are not compared, a stored 0 only marks the slot as free.
    if (shown.priority != 0 && shown.time > time) {
        return true;
    }
    shown.source = global != 0 ? globalHeadlines_ : (definition_ != nullptr ? definition_->spriteSet : nullptr);
    int16_t id = 0;
    if (headline != -1) {
        // The sprite id is the headline number on top of a base: headline 3 with a headlines id of
        // 200 gives 203. Headline -1 leaves the id at 0, which clears the slot and its time.
        id = static_cast<int16_t>(
            headline + (global != 0 ? kGlobalHeadlineSprites : GetDefinitionField(ObjectDefinitionData::kHeadlinesId)));
    }
    if (id != shown.headline) {
        shown.headline = id;
        MarkDynamic();
    }
    shown.time = id == 0 ? 0 : time;
    shown.priority = priority;
    shown.changed = 1;
    return true;
}

cXObject* cXObject::GetSlotObject(int16_t index) const {
    if (index < 0 || index >= GetContainerSlotCount() || module_ == nullptr) {
        return nullptr;
    }
    return module_->GetObject(containerSlots_[static_cast<size_t>(index)].contained);
}

cXObject* cXObject::GetContainer() const {
    return module_ != nullptr ? module_->GetObject(data_[kDataContainerId]) : nullptr;
}

float cXObject::DistanceTo(const cXObject* other) const {
    // A missing object gives 0, the same as one on this very spot, so a caller that cares must
    // test for null itself.
    return other != nullptr ? DistanceToPoint(other->position_) : 0.0f;
}

float cXObject::DistanceToPoint(const WorldPoint& point) const {
    return TilesBetween(position_, point);
}

// Placement and containment.

bool cXObject::IsPlaced() const {
    // Judged by position alone. A held object carries its container's position, so it counts as
    // placed too.
    return TileInPlot(position_.h >> 4, position_.v >> 4);
}

// Gives the place in the form in which it can be applied again, which may differ from how it is
// recorded; Vacate and Occupy need GetRecordedPlacement instead.
ObjectPlacement cXObject::GetPlacement() const {
    ObjectPlacement placement;
    if (!IsPlaced()) {
        placement.point.v = kOffPlot;
        placement.point.h = kOffPlot;
        return placement;
    }
    placement.placed = 1;
    placement.point = position_;
    cXObject* container = GetContainer();
    if (IsSurface() && container == nullptr) {
        placement.slot = 0;
        return placement;
    }
    if (container != nullptr && container->IsSurface()) {
        // Placing again at the point finds the surface (and the stacking) anew.
        return placement;
    }
    placement.container = container;
    // Slot -1 goes with standing on a tile without a container.
    placement.slot = container != nullptr ? data_[kDataSlotIndex] : -1;
    return placement;
}

cXObject* cXObject::GetOccupant(const ObjectPlacement& placement) const {
    if (module_ == nullptr) {
        return nullptr;
    }
    if (placement.container != nullptr) {
        return placement.container->GetSlotObject(placement.slot);
    }
    cFixedWorld* world = module_->GetWorld();
    const int32_t x = placement.point.h >> 4;
    const int32_t y = placement.point.v >> 4;
    if (world == nullptr || !world->IsInGrid(x, y)) {
        return nullptr;
    }
    // A tile records a single id. Anything else sharing it hangs from that object's slots.
    return module_->GetObject(world->Objects(1).Get<int16_t>(x, y));
}

// Overwrites whatever the slot or tile held, so the caller makes sure it is free; ApplyPlacement
// does that before it gets here.
void cXObject::Occupy(const ObjectPlacement& placement) {
    if (placement.container != nullptr) {
        ContainerSlot* slot = placement.container->GetContainerSlot(placement.slot);
        if (slot != nullptr) {
            slot->contained = id_;
        }
        data_[kDataSlotIndex] = placement.slot;
        data_[kDataContainerId] = placement.container->GetId();
        return;
    }
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    const int32_t x = placement.point.h >> 4;
    const int32_t y = placement.point.v >> 4;
    if (world != nullptr && world->IsInGrid(x, y)) {
        world->Objects(1).Set<int16_t>(x, y, id_);
    }
    data_[kDataSlotIndex] = 0;
    data_[kDataContainerId] = 0;
}

void cXObject::Vacate(const ObjectPlacement& placement) {
    if (placement.container != nullptr) {
        ContainerSlot* slot = placement.container->GetContainerSlot(placement.slot);
        // The holder's side is cleared only while it still names this object, so a place already
        // passed to another is not wiped. The object's own words are cleared either way.
        if (slot != nullptr && slot->contained == id_) {
            slot->contained = 0;
        }
    } else {
        cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
        const int32_t x = placement.point.h >> 4;
        const int32_t y = placement.point.v >> 4;
        if (world != nullptr && world->IsInGrid(x, y) && world->Objects(1).Get<int16_t>(x, y) == id_) {
            world->Objects(1).Set<int16_t>(x, y, 0);
        }
    }
    data_[kDataSlotIndex] = 0;
    data_[kDataContainerId] = 0;
}

// Where the object is recorded: its container and slot, or its tile.
ObjectPlacement cXObject::GetRecordedPlacement() const {
    ObjectPlacement placement;
    placement.placed = IsPlaced() ? 1 : 0;
    placement.point = position_;
    placement.container = GetContainer();
    placement.slot = placement.container != nullptr ? data_[kDataSlotIndex] : -1;
    return placement;
}

bool cXObject::FootprintFits(const WorldPoint& point) const {
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    if (world == nullptr) {
        return true;
    }
    const int32_t d = IsPerson() ? 4 : 8;
    const int32_t tileX = point.h >> 4;
    const int32_t tileY = point.v >> 4;
    // Boxes reach 8 units from the centre, so two can overlap only when their centres are less
    // than 16 apart, which is a neighbouring tile at most.
    for (int32_t x = tileX - 1; x <= tileX + 1; ++x) {
        for (int32_t y = tileY - 1; y <= tileY + 1; ++y) {
            if (!world->IsInGrid(x, y)) {
                continue;
            }
            ContainmentIterator walk(module_->GetObject(world->Objects(1).Get<int16_t>(x, y)));
            for (cXObject* other = walk.Next(); other != nullptr; other = walk.Next()) {
                // People and surfaces do not block here; sharing a tile with them is settled by
                // the stacking rules in ApplyPlacement.
                if (other == this || other->IsPerson() || other->IsSurface()) {
                    continue;
                }
                const int32_t* box = other->GetFootprint();  // v + d, h + d, v - d, h - d
                // Strict comparisons let boxes touch. On the same v, centres at h 24 and 40 give
                // 16 to 32 and 32 to 48, which fits; at h 39 the second box starts at 31 and they
                // collide.
                if (point.v - d < box[0] && box[2] < point.v + d && point.h - d < box[1] && box[3] < point.h + d) {
                    return false;
                }
            }
        }
    }
    const MacRect box{static_cast<int16_t>(point.v - d), static_cast<int16_t>(point.h - d),
                      static_cast<int16_t>(point.v + d), static_cast<int16_t>(point.h + d)};
    return !world->FootprintHasWallConflict(box);
}

// Expects the object's own record to be lifted already, or it would meet itself as the occupant.
// The placement is a copy, so stacking can redirect it to another container unseen by the caller.
// With testOnly nothing is recorded, though an occupant may gain an empty second slot.
bool cXObject::ApplyPlacement(ObjectPlacement placement, bool testOnly) {
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    // A container's position wins over the given point.
    const WorldPoint target = placement.container != nullptr ? placement.container->GetPosition() : placement.point;
    const int32_t x = target.h >> 4;
    const int32_t y = target.v >> 4;
    if (!TileInPlot(x, y)) {
        return false;
    }
    if (data_[kDataWallPlacement] != 0) {
        // Wall objects stand at the exact centre of a tile and face a straight side: h 40 is 8
        // units into tile 2 and passes, h 41 does not, and odd facings are diagonals.
        if ((target.h & 15) != 8 || (target.v & 15) != 8 || (data_[kDataFacing] & 1) != 0 ||
            (world != nullptr && !world->CheckWallPlacement(x, y, data_[kDataFacing], data_[kDataWallPlacement]))) {
            return false;
        }
    }
    if (data_[kDataRoomRequirement] != 0 && world != nullptr && world->IsInGrid(x, y)) {
        const bool outdoors = world->Rooms(1).Cell(x, y)[0] == 0;
        // Room value 0 is outdoors; requirement 1 accepts only outdoors and requirement 2 only
        // indoors.
        if ((data_[kDataRoomRequirement] == 1 && !outdoors) || (data_[kDataRoomRequirement] == 2 && outdoors)) {
            return false;
        }
    }
    if (placement.container != nullptr) {
        ContainerSlot* slot = placement.container->GetContainerSlot(placement.slot);
        // The container takes levels up to its accepted one, and the slot takes sizes up to its
        // capacity: accepted level 2 refuses an object of level 3.
        if (slot == nullptr || placement.container->GetData(kDataAcceptedLevel) < data_[kDataLevel] ||
            slot->capacity < data_[kDataSize]) {
            return false;
        }
    } else if (!IsSurface() && !IsPerson() && !FootprintFits(target)) {
        return false;
    }

    // Stacking.
    cXObject* occupant = GetOccupant(placement);
    cXObject* carried = nullptr;  // a non-surface object my surface slides under
    if (IsSurface()) {
        if (placement.container != nullptr) {
            return false;
        }
        if (occupant != nullptr && occupant->IsSurface()) {
            // Climbs to the topmost surface; a new one goes into slot 1 of that.
            while (occupant->GetSlotObject(1) != nullptr && occupant->GetSlotObject(1)->IsSurface()) {
                occupant = occupant->GetSlotObject(1);
            }
            occupant->SetContainerSlotCount(2);
            placement.container = occupant;
            placement.slot = 1;
            occupant = occupant->GetSlotObject(1);
        } else if (occupant != nullptr) {
            // The surface slides under what stands on the tile and will hold it in slot 0, so its
            // own slot 0 has to be empty.
            carried = occupant;
            occupant = GetSlotObject(0);
        }
    } else if (occupant != nullptr && occupant->IsSurface()) {
        placement.container = occupant;
        placement.slot = 0;
        occupant = occupant->GetSlotObject(0);
    } else if (occupant != nullptr && IsPerson() && occupant->IsPerson()) {
        // People on one tile form a chain through slot 1. The walk ends at a person whose slot 1
        // is empty, so there is no occupant left to check.
        while (occupant->GetSlotObject(1) != nullptr) {
            occupant = occupant->GetSlotObject(1);
        }
        occupant->SetContainerSlotCount(2);
        placement.container = occupant;
        placement.slot = 1;
        occupant = nullptr;
    }
    if (occupant != nullptr) {
        return false;
    }
    if (testOnly) {
        return true;
    }
    if (carried != nullptr) {
        // The tile has room for one id: the carried object gives it up, the surface takes it, and
        // the carried object is then recorded in the surface's slot 0. Its position is left as it
        // was.
        carried->Vacate(carried->GetRecordedPlacement());
    }
    Occupy(placement);
    SetPosition(placement.container != nullptr ? placement.container->GetPosition() : target, false);
    if (carried != nullptr) {
        ObjectPlacement under;
        under.placed = 1;
        under.container = this;
        under.slot = 0;
        carried->Occupy(under);
    }
    return true;
}

// Takes the object out and passes its place to what depended on it. If a surface holds a cup in
// slot 0 and a second surface in slot 1, the second surface inherits the tile and the cup moves to
// its slot 0.
void cXObject::Remove() {
    const ObjectPlacement place = GetRecordedPlacement();
    if (place.placed != 0 || place.container != nullptr) {
        Vacate(place);
        cXObject* heir = nullptr;
        cXObject* handed = nullptr;  // what the heir receives in its slot 0
        if (IsSurface()) {
            heir = GetSlotObject(1);
            handed = GetSlotObject(0);
            if (heir == nullptr) {
                // With no surface on top, the thing in slot 0 inherits the place itself and
                // nothing is left to hand on.
                std::swap(heir, handed);
            }
        } else if (IsPerson()) {
            heir = GetSlotObject(1);
        }
        if (heir != nullptr) {
            // The heir must first leave this object's slot, while its words still name it, and
            // only then take the place over.
            heir->Vacate(heir->GetRecordedPlacement());
            heir->Occupy(place);
        }
        if (handed != nullptr) {
            handed->Vacate(handed->GetRecordedPlacement());
            ObjectPlacement under;
            under.container = heir;
            under.slot = 0;
            // After the swap above, handed is set only when there is an heir, so the heir needs no
            // null test here.
            if (heir->GetContainerSlot(0) != nullptr && heir->GetSlotObject(0) == nullptr) {
                handed->Occupy(under);
            }
        }
    }
    WorldPoint off;
    off.v = kOffPlot;
    off.h = kOffPlot;
    // Comes after the heirs have left: SetPosition takes along whatever a non-surface still holds,
    // and the next person in a chain would be pulled off the plot as well.
    SetPosition(off, false);
}

bool cXObject::CanPlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) {
    // Only my own record is lifted so that I do not block myself; what I hold stays as it is.
    const ObjectPlacement old = GetRecordedPlacement();
    const bool recorded = old.placed != 0 || old.container != nullptr;
    if (recorded) {
        // Vacate clears the container and slot words, so they can be put back only from the copy
        // taken before it.
        Vacate(old);
    }
    ObjectPlacement target;
    target.placed = 1;
    target.point = point;
    target.container = container;
    target.slot = slot;
    const bool fits = ApplyPlacement(target, true);
    if (recorded) {
        Occupy(old);
    }
    return fits;
}

bool cXObject::PlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) {
    const bool wasPlaced = IsPlaced();
    // Read before Remove, which changes the position it depends on.
    const CTilePt frontBefore = GetFrontTile();
    Remove();
    ObjectPlacement target;
    target.placed = 1;
    target.point = point;
    target.container = container;
    target.slot = slot;
    if (!ApplyPlacement(target, false)) {
        // After a failure the object stays off the plot; MoveTo is the variant that returns to the
        // old place.
        return false;
    }
    // Parts skip the tree here because their group runs the placement trees once all parts have
    // been handled.
    if (!IsPart() && GetDefinitionField(ObjectDefinitionData::kPlacementTreeId) != 0) {
        RunWithoutLocals(definition_->GetBehavior(), id_, GetDefinitionField(ObjectDefinitionData::kPlacementTreeId));
    }
    // Seats mark what they face; what I now stand next to may be faced by a seat.
    if (wasPlaced) {
        UpdateAdjacencyFlag(frontBefore);
    }
    UpdateAdjacencyFlag(CTilePt(position_.h >> 4, position_.v >> 4));
    UpdateAdjacencyFlag(GetFrontTile());
    return true;
}

// A bare change of place: no placement or pickup tree runs and no adjacency is updated. When the
// target refuses, the old placement is applied again.
bool cXObject::MoveTo(const WorldPoint& point, cXObject* container, int16_t slot) {
    const ObjectPlacement old = GetPlacement();
    Remove();
    ObjectPlacement target;
    target.placed = 1;
    target.point = point;
    target.container = container;
    target.slot = slot;
    if (ApplyPlacement(target, false)) {
        return true;
    }
    if (old.placed != 0) {
        ApplyPlacement(old, false);
    }
    return false;
}

void cXObject::RemoveFromWorld() {
    if (!IsPart() && GetDefinitionField(ObjectDefinitionData::kPickupTreeId) != 0) {
        // The pickup tree runs while the object still stands in its place.
        RunWithoutLocals(definition_->GetBehavior(), id_, GetDefinitionField(ObjectDefinitionData::kPickupTreeId));
    }
    const CTilePt front = GetFrontTile();
    Remove();
    // Off the world the object faces nothing, so the mark goes with it; a seat also has the tile
    // it faced worked out anew.
    data_[kDataFlags] = static_cast<int16_t>(data_[kDataFlags] & ~kSeatFacesFlag);
    if (IsSeat()) {
        UpdateAdjacencyFlag(front);
    }
}

void cXObject::SetPosition(const WorldPoint& point, bool /*followOnly*/) {
    MarkDynamic();
    position_ = point;
    const int32_t d = IsPerson() ? 4 : 8;
    // The order is high v, high h, low v, low h: v 40 and h 24 give 48, 32, 32, 16 for an object
    // and 44, 28, 36, 20 for a person.
    footprint_[0] = point.v + d;
    footprint_[1] = point.h + d;
    footprint_[2] = point.v - d;
    footprint_[3] = point.h - d;
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    const int32_t x = point.h >> 4;
    const int32_t y = point.v >> 4;
    // The room word follows every change of position and reads 0 off the plot or without a world.
    data_[kDataRoom] =
        world != nullptr && TileInPlot(x, y) && world->IsInGrid(x, y) ? world->Rooms(1).Cell(x, y)[0] : 0;
    // Held objects move along, and through this same call so do the things they hold. A surface
    // does not drag its load, which Remove hands on instead.
    if (!IsSurface()) {
        for (int16_t i = 0; i < GetContainerSlotCount(); ++i) {
            cXObject* held = GetSlotObject(i);
            if (held != nullptr && held != this) {
                held->SetPosition(point, true);
            }
        }
    }
}

void cXObject::Rotate(int16_t steps) {
    if (steps == 0 || data_[kDataRotationStep] == 0) {
        return;
    }
    const CTilePt frontBefore = GetFrontTile();
    // The mask wraps both ways: facing 6 and one step of 2 gives 8, which is 0; one step back from
    // 0 gives -2, which is 6.
    data_[kDataFacing] = static_cast<int16_t>((data_[kDataFacing] + steps * data_[kDataRotationStep]) & 7);
    MarkDynamic();
    if (IsSeat() && IsPlaced()) {
        UpdateAdjacencyFlag(frontBefore);
        UpdateAdjacencyFlag(GetFrontTile());
    }
}

int32_t cXObject::CountContained() const {
    ContainmentIterator walk(this);
    // Starts at -1 because the walk yields the object itself first.
    int32_t count = -1;
    while (walk.Next() != nullptr) {
        ++count;
    }
    return count;
}

int16_t cXObject::GetContainedId(int32_t index) const {
    ContainmentIterator walk(this);
    // Skips the object itself, so index 0 is the first thing held. An index past the end gives 0.
    walk.Next();
    for (cXObject* held = walk.Next(); held != nullptr; held = walk.Next(), --index) {
        if (index == 0) {
            return held->GetId();
        }
    }
    return 0;
}

ContainmentIterator::ContainmentIterator(const cXObject* root) {
    if (root != nullptr) {
        pending_.push_back(const_cast<cXObject*>(root));
    }
}

cXObject* ContainmentIterator::Next() {
    if (pending_.empty()) {
        return nullptr;
    }
    cXObject* object = pending_.back();
    pending_.pop_back();
    // Pushed from the last slot to the first, so slot 0 comes off first and its contents come
    // before slot 1. If A in slot 0 holds C and B is in slot 1, the order is root, A, C, B.
    for (int16_t i = static_cast<int16_t>(object->GetContainerSlotCount() - 1); i >= 0; --i) {
        cXObject* held = object->GetSlotObject(i);
        // Once 4096 objects are waiting, further held ones are left out of the walk.
        if (held != nullptr && held != object && pending_.size() < 4096) {
            pending_.push_back(held);
        }
    }
    return object;
}

// Save and restore.

void cXObject::Reconstitute(ReconStream& stream, uint32_t version) {
    // The same steps serve reading and writing, so their order is the record's layout. Values that
    // need checking or reshaping pass through locals and are stored only when reading.
    const bool reading = stream.IsReading();
    // The record puts the low v and h first, while footprint_ starts with the high pair.
    int32_t box[4] = {footprint_[2], footprint_[3], footprint_[0], footprint_[1]};
    stream.TransferLongs(box, 4);
    int32_t point[2] = {position_.h, position_.v};
    stream.TransferLongs(point, 2);
    if (reading) {
        footprint_[2] = box[0];
        footprint_[3] = box[1];
        footprint_[0] = box[2];
        footprint_[1] = box[3];
        position_.h = point[0];
        position_.v = point[1];
    }
    stream.TransferShorts(&id_, 1);
    stream.TransferShorts(&active_, 1);
    stream.TransferShorts(attributes_, kAttributeCount);
    if (version < 1) {
        // The oldest layout kept 32 words from the temps on, then 32 data words.
        int16_t words[32];
        std::memcpy(words, temps_, sizeof(temps_));
        // The first block runs past the temps into the start of the data words. On reading, that
        // overlap is ignored, since the full 32 data words follow.
        std::memcpy(words + kTempCount, data_, sizeof(int16_t) * (32 - kTempCount));
        stream.TransferShorts(words, 32);
        stream.TransferShorts(data_, 32);
        if (reading) {
            std::memcpy(temps_, words, sizeof(temps_));
        }
    } else {
        stream.TransferShorts(temps_, kTempCount);
        // Versions 1 to 10 carry 36 data words; when one is read, the words beyond them keep their
        // present values.
        stream.TransferShorts(data_, version <= 10 ? 36 : kDataCount);
    }
    // One word is written as 0 and ignored when read, but it has to be passed to stay in step with
    // the layout.
    int16_t reserved = 0;
    stream.TransferShorts(&reserved, 1);

    int16_t frameCount = static_cast<int16_t>(stack_.size());
    stream.TransferShorts(&frameCount, 1);
    if (reading) {
        // Checked before the stack is cleared or a frame is read.
        if (frameCount < 0 || frameCount > kMaxStackDepth) {
            throw ReconError("object record: impossible frame count");
        }
        stack_.clear();
    }
    for (int16_t i = 0; i < frameCount; ++i) {
        TreeStackFrame frame{};
        if (!reading) {
            frame = stack_[static_cast<size_t>(i)];
        }
        int16_t head[3] = {frame.treeId, frame.node, frame.stackObjectId};
        stream.TransferShorts(head, 3);
        frame.treeId = head[0];
        frame.node = head[1];
        frame.stackObjectId = head[2];
        if (version <= 10) {
            if (version >= 1) {
                // Versions 1 to 10 keep only whether the state was set, so 7 is saved as 1.
                // Version 0 has no such word, and the state reads as 0.
                int16_t state = frame.primitiveState != 0 ? 1 : 0;
                stream.TransferShorts(&state, 1);
                frame.primitiveState = state;
            }
            stream.TransferShorts(frame.locals, kTreeLocalCount);
        } else {
            stream.TransferLongs(&frame.primitiveState, 1);
            int16_t localCount = kTreeLocalCount;
            stream.TransferShorts(&localCount, 1);
            // Two bytes per local must still be in the stream; the test comes before the count
            // sizes a vector.
            if (reading && (localCount < 0 || localCount * 2 > stream.Remaining())) {
                throw ReconError("object record: impossible local count");
            }
            if (reading) {
                // A frame holds four locals: extra saved ones are read and dropped, missing ones are 0.
                std::vector<int16_t> locals(static_cast<size_t>(std::max<int16_t>(localCount, kTreeLocalCount)), 0);
                stream.TransferShorts(locals.data(), localCount);
                std::copy(locals.begin(), locals.begin() + kTreeLocalCount, frame.locals);
            } else {
                stream.TransferShorts(frame.locals, kTreeLocalCount);
            }
        }
        frame.localCount = kTreeLocalCount;
        Behavior* source = frame.source;
        TransferBehaviorGUID(source, stream, version);
        frame.source = source;
        if (reading) {
            stack_.push_back(frame);
        }
    }

    if (version <= 4) {
        if (reading) {
            data_[kDataSlotIndex] = 0;
            // Up to version 4 the one held object is named by a data word; it moves into container
            // slot 0 and the word is cleared.
            GetFirstContainerSlot()->contained = data_[kDataSlot0Object];
            data_[kDataSlot0Object] = 0;
        }
    } else {
        // Versions 5 and 6 are passed on as 0; from 7 up the relationships see the record's own
        // version.
        relationships_.Reconstitute(stream, version >= 7 ? version : 0);
    }
    if (reading && version < 13) {
        data_[9] = 0;
        data_[10] = 0;
    }
    if (version >= 5) {
        int16_t slotCount = GetContainerSlotCount();
        stream.TransferShorts(&slotCount, 1);
        // Each slot takes two words, four bytes, so a count the stream cannot hold is refused
        // before slots are created for it.
        if (reading && (slotCount < 0 || slotCount * 4 > stream.Remaining())) {
            throw ReconError("object record: impossible container slot count");
        }
        if (reading) {
            SetContainerSlotCount(slotCount);
        }
        for (int16_t i = 0; i < slotCount; ++i) {
            // The first word of the pair is written as 0 and dropped when read; the second is the
            // id of the held object.
            int16_t pair[2] = {0, containerSlots_[static_cast<size_t>(i)].contained};
            stream.TransferShorts(pair, 2);
            containerSlots_[static_cast<size_t>(i)].contained = pair[1];
        }
    }
    // A record may bring fewer slots than a surface needs, and stacking relies on slot 1.
    if (reading && IsSurface() && GetContainerSlotCount() < 2) {
        SetContainerSlotCount(2);
    }
}
