/*
 * Keeps the live objects of one plot, from the scan of the definitions to the save file. Each
 * object stands in two places that must agree: a table indexed by id and a linked list with the
 * newest at its head; AddObject and RemoveObject change both together. LoadAll comes first,
 * because objects are built from registry definitions, and Unload deletes the objects before those
 * definitions go. Deletion runs through DeleteObjectNow, which cuts the ties others have to the
 * object before its id can be given out again. Save numbers its records in list order and Restore
 * reads them backwards.
 */
#include "sim/object/ObjectModule.h"

#include "framework/core/cIJXDebugStream.h"
#include "framework/core/cIJXFrameWork.h"
#include "host/RunReport.h"
#include "host/ShownName.h"
#include "resfile/base/MacHandle.h"
#include "resfile/files/ResFile.h"
#include "resfile/files/iResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/PersonMaker.h"
#include "sim/object/RoutingSlot.h"
#include "sim/object/SlotResource.h"
#include "sim/object/cXCursorObject.h"
#include "sim/object/cXDoor.h"
#include "sim/object/cXMTObject.h"
#include "sim/object/cXObject.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"
#include "sim/save/ReconXObject.h"
#include "sim/tree/AnimationNameTable.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/InteractionTest.h"
#include "sim/tree/Tracer.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/HouseView.h"
#include "sim/world/cFixedWorld.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Without a framework or a debug stream the text is dropped.
void Log(const std::string& text) {
    if (GetFrameWorkInterface() != nullptr) {
        if (cIJXDebugStream* stream = GetFrameWorkInterface()->GetDebugStream()) {
            stream->WriteText((text + "\n").c_str());
        }
    }
}

// Copies bytes 8 to 11 in the machine's own byte order. The caller must have checked that the
// record is at least as long as its header.
uint32_t ReadTag(const uint8_t* header) {
    uint32_t tag;
    std::memcpy(&tag, header + 8, 4);
    return tag;
}

}  // namespace

namespace {

ObjectModule* gInteractionModule = nullptr;

// Any broken link on the way (no module, an unknown id, no definition) gives null.
Behavior* BehaviorOfObjectInPlot(int16_t objectId) {
    cXObject* object = gInteractionModule != nullptr ? gInteractionModule->GetObject(objectId) : nullptr;
    ObjectDefinition* definition = object != nullptr ? object->GetDefinition() : nullptr;
    return definition != nullptr ? definition->GetBehavior() : nullptr;
}

}  // namespace

ObjectModule::ObjectModule()
    : world_(nullptr),
      head_(nullptr),
      killQueue_{},
      killRead_(0),
      killWrite_(0),
      controllerId_(0),
      year_(0),
      month_(0),
      day_(0) {
    // Check trees of interactions find their target's behaviour through the plot's module: the newest
    // module is the plot being played (there is one at a time in the game).
    gInteractionModule = this;
    // The hook is a plain function that is handed only an object id, which is why the module has
    // to be reachable through a global.
    InteractionTest::SetHooks(&BehaviorOfObjectInPlot, nullptr);
}

ObjectModule::~ObjectModule() {
    // A newer module may have taken the global over by now; it must keep it.
    if (gInteractionModule == this) {
        gInteractionModule = nullptr;
    }
    // The traced pass named this plot to the tracer; a later trace request must not reach into it.
    if (gTracer.GetObjectModule() == this) {
        gTracer.SetObjectModule(nullptr);
    }
    // Direct deletion: no broadcasts, the world may already be gone.
    while (head_ != nullptr) {
        // The next link is read before the delete, since it lives in the object being freed.
        cXObject* object = head_;
        head_ = object->GetNext();
        delete object;
    }
}

namespace {

// One set for the whole program, not one per module: LoadGlobalSlots fills it and Unload empties
// it.
std::vector<RoutingSlot>& GlobalRoutingSlots() {
    static std::vector<RoutingSlot> slots;
    return slots;
}

constexpr int16_t kGlobalSlotsId = 100;

}  // namespace

// Does its work once until Unload: a second call returns 0 at once, even if the first one reported
// a scan error, because `loaded_` is set before anything can fail. A failed scan does not stop the
// loading; the remaining steps run with whatever the registry holds.
OSErr ObjectModule::LoadAll(const char* errorFilePath, const char* objectFolder, const char* globalFolder) {
    if (loaded_ != 0) {
        return 0;
    }
    objects_.clear();
    loaded_ = 1;
    ownErrorFile_ = std::make_unique<ObjResFile>();
    if (errorFilePath != nullptr && ownErrorFile_->Open(errorFilePath, 0) == 0) {
        errorFile_ = ownErrorFile_.get();
    } else {
        Log("object error file \"" + host::ShownName(errorFilePath != nullptr ? errorFilePath : "") +
            "\" could not be opened");
    }
    const OSErr scanned = ScanObjectFolders(objectFolder, globalFolder, true);
    if (scanned < 0) {
        // The plot goes without its objects: a problem for whoever laid out the data.
        host::ReportProblem("object folder \"" + host::ShownName(objectFolder != nullptr ? objectFolder : "") +
                            "\" could not be scanned (error " + std::to_string(scanned) + ")");
    }
    // The entry under test is shared by every interaction check; it exists before the first object runs.
    InteractionTest::GetCurrentInteractionEntry();
    // Needs the scan behind it, since the slots come from the file of the first definition loaded.
    LoadGlobalSlots();
    CreateGlobalObjects(false);
    // The picker flags are static and outlive an Unload, so the menu item is brought in line with
    // whatever value they still have.
    Commander::Broadcast(firstPickerFlag_ ? kCmdMenuEnable : kCmdMenuDisable, kCmdSecondPickerMode);
    // A scan that went well returns its count of definitions, which must not reach the caller as
    // an error code.
    return scanned < 0 ? scanned : 0;
}

void ObjectModule::Unload() {
    while (head_ != nullptr) {
        cXObject* object = head_;
        head_ = object->GetNext();
        delete object;
    }
    objects_.clear();
    people_.clear();
    // Their owners are gone: a later object at the same address must not find their answers.
    dialogs_.clear();
    // Ids queued for deletion named objects of this plot; the next plot reuses them.
    killRead_ = 0;
    killWrite_ = 0;
    controllerId_ = 0;
    loaded_ = 0;
    if (ownErrorFile_ != nullptr) {
        // `errorFile_` is cleared only while it points at the file closed here; otherwise it would
        // dangle after the reset.
        if (errorFile_ == ownErrorFile_.get()) {
            errorFile_ = nullptr;
        }
        (void)ownErrorFile_->Close();  // it was only read
        ownErrorFile_.reset();
    }
    GlobalRoutingSlots().clear();
    // Comes after the objects are deleted, since they point at these definitions.
    UnloadObjectDefinitions();
}

// Clears the slots before anything else, so a plot without definitions ends up with none instead
// of those of the plot before. GetLoaded goes by load order, so the file used does not depend on
// how the definitions are named.
void ObjectModule::LoadGlobalSlots() {
    std::vector<RoutingSlot>& slots = GlobalRoutingSlots();
    slots.clear();
    ObjectDefinition* first = ObjectDefinitionRegistry::GetLoaded(0);
    if (first == nullptr || first->GetObjectFile() == nullptr) {
        return;
    }
    SlotResource resource(first->GetObjectFile(), kGlobalSlotsId);
    resource.Load(kGlobalSlotsId, nullptr, &slots, nullptr);
}

const std::vector<RoutingSlot>& ObjectModule::GetGlobalRoutingSlots() {
    return GlobalRoutingSlots();
}

// Walks the global definitions in name order until the registry has no n-th one. With `reuse`, an
// object already made from the same definition is kept, so a restored plot does not get a second
// one; without it a new object is made for each flagged definition.
void ObjectModule::CreateGlobalObjects(bool reuse) {
    for (int16_t n = 1;; ++n) {
        ObjectDefinition* definition =
            ObjectDefinitionRegistry::FindNthOfType(n, ObjectDefinitionData::kTypeGlobalSimObject);
        if (definition == nullptr) {
            break;
        }
        if (definition->GetData().GetWord(ObjectDefinitionData::kGlobalSimObject) == 0) {
            continue;
        }
        int16_t id = 0;
        if (reuse) {
            for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
                if (object->GetDefinition() == definition) {
                    id = object->GetId();
                    break;
                }
            }
        }
        if (id == 0) {
            id = CreateObject(definition);
        }
        // Reached for a reused object as well, so the controller id is found again after a
        // restore.
        if (id != 0 && definition->GetGUID() == kControllerGUID) {
            controllerId_ = id;
        }
    }
}

// Works in two passes: every placed object gets its room number first, and only then do the trees
// run, so a tree that looks at another object's room does not see an old value.
void ObjectModule::UpdateRooms() {
    for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
        if (world_ == nullptr || !object->IsPlaced()) {
            continue;
        }
        // Positions are in sixteenths of a tile, so the shift gives the tile: 40 >> 4 is 2.
        const int32_t x = object->GetPosition().h >> 4;
        const int32_t y = object->GetPosition().v >> 4;
        if (world_->IsInGrid(x, y)) {
            object->SetData(kDataRoom, static_cast<int16_t>(world_->GetRoomValue(x, y)));
        }
    }
    for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
        const int16_t tree = object->GetDefinitionField(ObjectDefinitionData::kRoomsChangedTreeId);
        if (tree != 0) {
            object->RunWithoutLocals(object->GetDefinition()->GetBehavior(), object->GetId(), tree);
        }
    }
}

// Queues entry `n` of the target's interaction names on the person, with the controller as the
// object that asks. A `targetId` of 0 takes the names from the person, yet is passed on as 0 in
// the parameters. Returns false without a person, a controller, a target definition or a valid
// entry.
bool ObjectModule::RequestInteraction(int16_t personId, int16_t targetId, int16_t n, int16_t flag) {
    cXObject* person = GetObject(personId);
    cXObject* controller = GetObject(controllerId_);
    if (person == nullptr || !person->IsPerson() || controller == nullptr) {
        return false;
    }
    cXObject* named = targetId != 0 ? GetObject(targetId) : person;
    if (named == nullptr || named->GetDefinition() == nullptr) {
        return false;
    }
    // The interaction names are the definition's name table.
    const AnimationNameTable* names = named->GetDefinition()->animationNames.get();
    // Entry 0 is refused: with a count of 5, the values 1 to 4 pass.
    if (names == nullptr || n < 1 || n >= names->GetCount()) {
        return false;
    }
    const int16_t parameters[4] = {targetId, n, static_cast<int16_t>(flag != 0 ? 1 : 0), 0};
    return person->QueueInteraction(controllerId_, 0, parameters) != 0;
}

void ObjectModule::ResetPeopleActions(cXObject* object) {
    // A copy: a reset may delete what a person held, which changes nobody's membership but keeps the
    // walk safe should it.
    const std::vector<cXObject*> people = people_;
    for (cXObject* person : people) {
        person->ResetActions(object);
    }
}

void ObjectModule::CallOnWorldChanged() {
    for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
        object->OnWorldChanged();
    }
}

bool ObjectModule::firstPickerFlag_ = false;
bool ObjectModule::secondPickerFlag_ = false;

// Returns 1 for the commands it answers and 0 for unknown ones; kCmdTreeIdChanged also returns 0
// although it is acted on.
int16_t ObjectModule::DoCommand(int16_t code, int32_t argument) {
    switch (code) {
        case kCmdWorldChanged:
            CallOnWorldChanged();
            return 1;
        case kCmdDayPassed:
            for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
                // Uses the date kept by SetDate, which therefore has to be set before this command
                // goes out.
                object->UpdateAge(year_, month_, day_);
            }
            return 1;
        case kCmdTreeIdChanged:
            // A renumbered tree's tree-table entries were rewritten in their files: the tables in use
            // follow, or the pie would lose the interaction until the object is reset.
            for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
                if (TreeTable* table = object->GetTreeTable(); table != nullptr && object->GetDefinition() != nullptr) {
                    (void)table->Load(object->GetDefinition()->GetObjectFile(),
                                      object->GetDefinitionField(ObjectDefinitionData::kTreeTableId), 1);
                }
            }
            return 0;
        case kCmdObjectUpdated: {
            const cXObject* object = GetObject(static_cast<int16_t>(argument));
            // Room 0 marks nothing as dirty.
            if (object != nullptr && object->GetData(kDataRoom) != 0) {
                Commander::Broadcast(kCmdRoomDirty, object->GetData(kDataRoom));
            }
            return 1;
        }
        case kCmdFirstPickerMode:
            // The first mode's menu item shows its state; the second mode is offered only under it.
            firstPickerFlag_ = !firstPickerFlag_;
            Commander::Broadcast(firstPickerFlag_ ? kCmdMenuCheck : kCmdMenuUncheck, kCmdFirstPickerMode);
            Commander::Broadcast(firstPickerFlag_ ? kCmdMenuEnable : kCmdMenuDisable, kCmdSecondPickerMode);
            // The second flag keeps its value while its menu item is disabled, so its check mark
            // is shown again as soon as the item comes back.
            if (firstPickerFlag_) {
                Commander::Broadcast(secondPickerFlag_ ? kCmdMenuCheck : kCmdMenuUncheck, kCmdSecondPickerMode);
            }
            return 1;
        case kCmdSecondPickerMode:
            secondPickerFlag_ = !secondPickerFlag_;
            Commander::Broadcast(secondPickerFlag_ ? kCmdMenuCheck : kCmdMenuUncheck, kCmdSecondPickerMode);
            return 1;
        default:
            return 0;
    }
}

// Only stores the date; objects age when kCmdDayPassed arrives.
void ObjectModule::SetDate(int16_t year, int16_t month, int16_t day) {
    year_ = year;
    month_ = month;
    day_ = day;
}

void ObjectModule::GetDate(int16_t* year, int16_t* month, int16_t* day) const {
    *year = year_;
    *month = month_;
    *day = day_;
}

// Ids start at 1, so id 1 is slot 0. Null comes back both for an id out of range and for a slot
// whose object is gone.
cXObject* ObjectModule::GetObject(int16_t id) const {
    if (id < 1 || id > static_cast<int32_t>(objects_.size())) {
        return nullptr;
    }
    return objects_[static_cast<size_t>(id - 1)];
}

// Counts along the list, because the table keeps empty slots and its size may be larger than the
// number of objects.
int32_t ObjectModule::GetObjectCount() const {
    int32_t count = 0;
    for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
        ++count;
    }
    return count;
}

// Registers the object under `id`, or for 0 under the lowest free id: with slots A, empty, B it
// gets 2. Returns 0 when the id is negative, already taken, or none is left. The object is then in
// neither the table nor the list and still belongs to the caller.
int16_t ObjectModule::AddObject(cXObject* object, int16_t id) {
    if (object == nullptr || id < 0) {
        return 0;
    }
    if (id == 0) {
        const auto free = std::find(objects_.begin(), objects_.end(), nullptr);
        id = static_cast<int16_t>(free - objects_.begin() + 1);
        // With 32767 slots all in use, the next id would be 32768, which an int16_t cannot hold;
        // the wrapped value is dropped here before it is used.
        if (free == objects_.end() && objects_.size() >= 0x7FFF) {
            return 0;
        }
    }
    // A given id may lie beyond the end: id 5 in a table of 2 adds slots for 3 and 4 too, which
    // stay null and are handed out later.
    if (static_cast<size_t>(id) > objects_.size()) {
        objects_.resize(static_cast<size_t>(id), nullptr);
    }
    cXObject*& slot = objects_[static_cast<size_t>(id - 1)];
    if (slot != nullptr) {
        return 0;
    }
    slot = object;
    object->SetId(id);
    object->SetNext(head_);
    head_ = object;
    if (object->IsPerson()) {
        people_.push_back(object);
    }
    return id;
}

// Takes the object out of the table, the list and the people, but does not delete it. An object
// that was never registered passes through without touching another's slot, because the slot is
// compared first.
void ObjectModule::RemoveObject(cXObject* object) {
    const int16_t id = object->GetId();
    if (GetObject(id) == object) {
        objects_[static_cast<size_t>(id - 1)] = nullptr;
    }
    if (head_ == object) {
        head_ = object->GetNext();
    } else {
        for (cXObject* before = head_; before != nullptr; before = before->GetNext()) {
            if (before->GetNext() == object) {
                before->SetNext(object->GetNext());
                break;
            }
        }
    }
    object->SetNext(nullptr);
    people_.erase(std::remove(people_.begin(), people_.end(), object), people_.end());
}

// Makes a cursor that carries the object, or an empty one when the id is 0 or unknown, and hands
// it to the house view. Returns the cursor's id, or 0 when no cursor could be made.
int16_t ObjectModule::PickUpObject(int16_t objectId, ObjectDefinition* cursorDefinition) {
    if (cursorDefinition == nullptr) {
        return 0;
    }
    cXObject* object = objectId != 0 ? GetObject(objectId) : nullptr;
    WorldPoint start;
    if (object != nullptr) {
        start = object->GetPosition();
    } else {
        // An empty cursor starts in the middle of the coordinates used here: 128 sixteenths is
        // tile 8.
        start.h = 128;
        start.v = 128;
    }
    cXCursorObject* cursor = nullptr;
    if (auto* picked = dynamic_cast<cXMTObject*>(object)) {
        cursor = MakeCursorGroup(picked, cursorDefinition);
        if (cursor == nullptr) {
            return 0;
        }
    } else {
        cursor = new cXCursorObject(cursorDefinition, object, nullptr, this);
        // The object leaves the world only after its cursor is registered, so a failure here
        // leaves it standing where it was.
        if (AddObject(cursor, 0) == 0) {
            delete cursor;
            return 0;
        }
        if (object != nullptr) {
            object->RemoveFromWorld();
        }
        cursor->InitFromDefinition();
        cursor->Restart(false);
    }
    const int16_t id = cursor->GetId();
    // The cursor exists whether or not it can stand at the start point; if it cannot, it stays
    // unplaced.
    if (cursor->CanPlaceAt(start, nullptr, 0)) {
        (void)cursor->PlaceAt(start, nullptr, 0);
    }
    GetHouseView().SetCursorObject(cursor);
    Commander::Broadcast(kCmdObjectCreated, id);
    return id;
}

// Makes one cursor part for each part of the picked object, from its lead onward. The result is
// the part that carries `picked`, which need not be the lead. On failure every cursor made so far
// is removed and the picked object has not been moved.
cXCursorObject* ObjectModule::MakeCursorGroup(cXMTObject* picked, ObjectDefinition* cursorDefinition) {
    std::vector<cXCursorObject*> made;
    cXCursorObject* pickedCursor = nullptr;
    for (cXMTObject* part = picked->GetLead(); part != nullptr; part = part->GetNextPart()) {
        // The first cursor gets no lead and so becomes the lead that is passed to the others.
        auto* cursor = new cXCursorObject(cursorDefinition, part, made.empty() ? nullptr : made.front(), this);
        if (AddObject(cursor, 0) == 0) {
            delete cursor;
            // The parts already made go, the last first, so that no part outlives its lead.
            for (auto it = made.rbegin(); it != made.rend(); ++it) {
                RemoveObject(*it);
                delete *it;
            }
            return nullptr;
        }
        made.push_back(cursor);
        cursor->InitFromDefinition();
        pickedCursor = part == picked ? cursor : pickedCursor;
    }
    picked->RemoveFromWorld();
    made.front()->Restart(true);
    pickedCursor->ComputePartOffsets();
    return pickedCursor;
}

// Creates an object and picks it up at once. Without a definition, or when nothing could be
// created, the cursor is made empty.
int16_t ObjectModule::BuyObject(ObjectDefinition* definition, ObjectDefinition* cursorDefinition) {
    const int16_t objectId = definition != nullptr ? CreateObject(definition) : 0;
    const int16_t cursorId = PickUpObject(objectId, cursorDefinition);
    if (cursorId == 0) {
        // Without a cursor nobody would be holding the new object, so its creation is undone.
        if (objectId != 0) {
            (void)DeleteObject(objectId);
        }
        return 0;
    }
    // The cursor part carrying the new object (its lead) and the parts after it.
    for (auto* part = dynamic_cast<cXMTObject*>(GetObject(cursorId)); part != nullptr; part = part->GetNextPart()) {
        // The cast holds because PickUpObject and MakeCursorGroup build their groups from cursor
        // objects alone.
        static_cast<cXCursorObject*>(part)->SetPurchase(true);
    }
    return cursorId;
}

// Makes a single object, or passes a definition with a master id on to CreateMultiTileObject.
// Returns the new id, or 0 for a null definition, a person without a maker, a type made only as a
// group, or a full table.
int16_t ObjectModule::CreateObject(ObjectDefinition* definition) {
    if (definition == nullptr) {
        return 0;
    }
    const ObjectDefinitionData& data = definition->GetData();
    const int16_t type = data.GetType();
    if (data.GetMasterId() != 0) {
        return CreateMultiTileObject(definition);
    }
    // A door or a cursor is made only as a group of parts.
    if (type == ObjectDefinitionData::kTypeDoor || type == ObjectDefinitionData::kTypeCursor) {
        return 0;
    }
    std::unique_ptr<cXObject> made;
    if (type == ObjectDefinitionData::kTypePerson) {
        const PersonMaker maker = GetPersonMaker();
        if (maker == nullptr) {
            return 0;
        }
        made = maker(definition, this);
    } else {
        made = std::make_unique<cXObject>(definition, this);
    }
    // Until AddObject accepts it, the object is owned by `made`, so the early return below also
    // frees it.
    const int16_t id = AddObject(made.get(), 0);
    if (id == 0) {
        return 0;
    }
    // The module's list owns it from here.
    cXObject* object = made.release();
    object->InitFromDefinition();
    object->Restart(true);
    Commander::Broadcast(kCmdObjectCreated, id);
    return id;
}

int16_t ObjectModule::CreateMultiTileObject(ObjectDefinition* lead) {
    // Only the group's lead definition makes the group: one part per sub index, rows then columns.
    if (!lead->GetData().IsMultiTileLead()) {
        return 0;
    }
    const bool door = lead->GetData().GetType() == ObjectDefinitionData::kTypeDoor;
    cXMTObject* first = nullptr;
    bool failed = false;
    for (int16_t row = 0; row < kMaxPartRows; ++row) {
        for (int16_t column = 0; column < kMaxPartRows; ++column) {
            // Both indices run up to the same bound, and combinations without a definition are
            // skipped, so a group may have any outline within that square.
            ObjectDefinition* partDefinition = ObjectDefinitionRegistry::FindPart(lead, row, column);
            if (partDefinition == nullptr) {
                continue;
            }
            std::unique_ptr<cXMTObject> part;
            if (door) {
                part = std::make_unique<cXDoor>(partDefinition, first, this);
            } else {
                part = std::make_unique<cXMTObject>(partDefinition, first, this);
            }
            if (AddObject(part.get(), 0) == 0) {
                // The remaining parts are still made; the whole group is taken down after the
                // loops.
                failed = true;
                continue;  // the part unlinks itself as it goes
            }
            cXMTObject* made = part.release();
            // The first part made is handed to each later one as its lead, so the order of the
            // loops decides which part leads.
            first = first != nullptr ? first : made;
            made->InitFromDefinition();
            made->Restart(true);
        }
    }
    if (first == nullptr) {
        return 0;
    }
    if (failed) {
        // Deleting the first part with `partOnly` false takes the rest of the chain with it.
        DeleteObjectNow(first->GetId(), false);
        return 0;
    }
    Commander::Broadcast(kCmdObjectCreated, first->GetId());
    return first->GetId();
}

// The usual way to delete: takes the object out of the world first. An unknown id returns 0 before
// any command is broadcast.
int16_t ObjectModule::DeleteObject(int16_t id) {
    cXObject* object = GetObject(id);
    if (object == nullptr) {
        return 0;
    }
    object->RemoveFromWorld();
    return DeleteObjectNow(id, false);
}

// Deletes the object, what it holds and, unless `partOnly` is set, the whole group it belongs to.
// The group case calls this method once more for each part with `partOnly` true, which keeps a
// part from starting the group again.
int16_t ObjectModule::DeleteObjectNow(int16_t id, bool partOnly) {
    Commander::Broadcast(kCmdObjectDeleting, id);
    // Looked up only after the broadcast, so an object that a listener removed is not touched.
    cXObject* object = GetObject(id);
    if (object == nullptr) {
        return 0;
    }
    if (auto* part = dynamic_cast<cXMTObject*>(object); part != nullptr && !partOnly) {
        // The lead deletes its whole chain, each part alone; the chain is bounded by the parts there are.
        cXMTObject* lead = part->GetLead();
        // Ids are collected instead of pointers: deleting one part may take another along, and an
        // id that is gone merely returns 0 where a pointer would dangle.
        std::vector<int16_t> ids;
        for (cXMTObject* each = lead; each != nullptr && ids.size() < objects_.size(); each = each->GetNextPart()) {
            ids.push_back(each->GetId());
        }
        for (int16_t partId : ids) {
            DeleteObjectNow(partId, true);
        }
        return 1;
    }
    object->MarkDynamic();
    // Nobody keeps doing something with it (nor a pointer to it).
    ResetPeopleActions(object);
    // What it holds goes with it.
    for (int16_t i = 0; i < object->GetContainerSlotCount(); ++i) {
        cXObject* held = object->GetSlotObject(i);
        // An object found in its own slot is passed over, or the deletion would call itself
        // without end.
        if (held != nullptr && held != object) {
            DeleteObject(held->GetId());
        }
    }
    object->Vacate(object->GetRecordedPlacement());
    RemoveObject(object);
    // Its dialog goes too: a later object at the same address must not find it.
    if (const PendingDialog* dialog = FindPendingDialog(object)) {
        RemovePendingDialog(dialog);
    }
    delete object;
    if (controllerId_ == id) {
        controllerId_ = 0;
    }
    // AddObject gives out the lowest free id again, so a relationship left under this one would
    // pass to the next object that gets it.
    for (cXObject* other = head_; other != nullptr; other = other->GetNext()) {
        other->Relationships().Remove(id);
    }
    // The object is freed by now; listeners can use the number but no longer look the object up.
    Commander::Broadcast(kCmdObjectDeleted, id);
    return 1;
}

// Puts the id in a ring: both counters only rise until Unload, and the remainder picks the place.
// The queue is full when they differ by kKillQueueSize; the id is then refused with false and not
// deleted later.
bool ObjectModule::KillObjectLater(int16_t id) {
    if (killWrite_ - killRead_ > kKillQueueSize - 1) {
        return false;
    }
    killQueue_[killWrite_ % kKillQueueSize] = id;
    ++killWrite_;
    return true;
}

void ObjectModule::ProcessPending() {
    // Dialogs first, newest first; a dialog is modal, so the tick waits for the answer.
    for (size_t n = dialogs_.size(); n-- > 0;) {
        // The index is tested again in case showing a later dialog shortened the list.
        if (n < dialogs_.size() && dialogs_[n].state == kDialogNew) {
            dialogs_[n].Show();
        }
    }
    while (killRead_ < killWrite_) {
        const int16_t id = killQueue_[killRead_ % kKillQueueSize];
        // The entry is consumed before the deletion, and the loop reads `killWrite_` afresh, so
        // ids queued while deleting are handled in the same call. An id queued twice finds nothing
        // the second time, unless it was given out again in between.
        ++killRead_;
        DeleteObject(id);
    }
}

// Points into the vector, so the result holds only until a dialog is added or removed.
PendingDialog* ObjectModule::FindPendingDialog(const cXObject* owner) {
    for (PendingDialog& dialog : dialogs_) {
        if (dialog.owner == owner) {
            return &dialog;
        }
    }
    return nullptr;
}

// An owner has at most one pending dialog; a second is refused with false and the first stays as
// it is.
bool ObjectModule::AddPendingDialog(const PendingDialog& record) {
    if (FindPendingDialog(record.owner) != nullptr) {
        return false;
    }
    dialogs_.push_back(record);
    return true;
}

// Compares addresses, not contents: `record` has to come from FindPendingDialog, and a copy of a
// record matches nothing.
void ObjectModule::RemovePendingDialog(const PendingDialog* record) {
    for (auto at = dialogs_.begin(); at != dialogs_.end(); ++at) {
        if (&*at == record) {
            dialogs_.erase(at);
            return;
        }
    }
}

// The list runs newest first, so among several objects with the GUID the latest added is returned.
cXObject* ObjectModule::FindObjectByGUID(uint32_t guid) const {
    for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
        if (object->GetDefinition() != nullptr && object->GetDefinition()->GetGUID() == guid) {
            return object;
        }
    }
    return nullptr;
}

bool ObjectModule::AnyActivePerson() const {
    constexpr int16_t kRhythmMotive = 11;
    constexpr float kActiveRhythm = -10.0f;
    for (cXObject* person : people_) {
        const float* rhythm = person->GetMotiveCell(kRhythmMotive);
        // A person counts when not hidden and at or above the limit: -10 passes, -10.5 does not.
        if (person->GetData(kDataHidden) == 0 && rhythm != nullptr && *rhythm >= kActiveRhythm) {
            return true;
        }
    }
    return false;
}

void ObjectModule::RunTree53OfAll() {
    for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
        const int16_t tree = object->GetDefinitionField(ObjectDefinitionData::kOptionsTreeId);
        if (tree != 0) {
            object->RunWithoutLocals(object->GetDefinition()->GetBehavior(), object->GetId(), tree);
        }
    }
}

void ObjectModule::Clear() {
    // Starts from the head again each turn, because one deletion may also remove group parts and
    // held objects, and a saved next pointer could be one of them. Unlike Unload, this goes
    // through the broadcasts.
    while (head_ != nullptr) {
        const int16_t id = head_->GetId();
        if (DeleteObject(id) == 0) {
            // Not registered under its id: take it out directly so the loop ends.
            cXObject* object = head_;
            RemoveObject(object);
            delete object;
        }
    }
}

// Writes one record per object, numbered from 1 in list order, then removes the higher numbers
// left from an earlier save. On an error all records are dropped and that error is both returned
// and left in the file.
OSErr ObjectModule::Save(iResFile* file) {
    if (file == nullptr) {
        return kResErrNotOpen;
    }
    // Every record is made first: a record that cannot be made leaves the file untouched.
    std::vector<MacHandle*> records;
    for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
        ReconXObject recon(object);
        MacHandle* handle = SerializeReconToHandle(recon, ReconStream::kSaveVersion);
        if (handle == nullptr) {
            for (MacHandle* made : records) {
                DisposeHandle(made);
            }
            return kResErrIO;
        }
        records.push_back(handle);
    }
    static const uint8_t kNoName[1] = {0};
    OSErr error = 0;
    int16_t number = 1;
    for (MacHandle* handle : records) {
        // Rewriting in place is tried first; only when that returns false is the old record
        // removed and a new one added.
        if (error == 0 && RewriteRecordInPlace(file, kRconResType, number, handle)) {
            error = file->GetError();
            DisposeHandle(handle);
        } else if (error == 0) {
            if (MacHandle* old = file->GetResource(kRconResType, number, nullptr)) {
                file->RemoveResource(old);  // frees the handle too
            } else {
                // A missing record is no fault, but its error would make the test below skip the
                // add.
                file->SetError(0);  // no earlier record of that number
            }
            bool added = false;
            if (file->GetError() == 0) {
                file->AddResource(handle, kRconResType, number, kNoName, 1);
                added = file->GetError() == 0;
            }
            if (added) {
                file->WriteResource(handle);
            }
            error = file->GetError();
            // Once added, the handle belongs to the file and is released through it; a handle that
            // was not added is still owned here and must be disposed of directly.
            if (added) {
                (void)file->FreeResource(handle);  // the write's own error is kept above
            } else {
                DisposeHandle(handle);
            }
        } else {
            // After the first error the loop goes on only to free the remaining handles.
            DisposeHandle(handle);
        }
        ++number;
    }
    if (error == 0) {
        // The records reach the disk together, once for the whole save.
        file->Update();
        error = file->GetError();
    }
    if (error != 0) {
        // Half new, half old records would restore a plot that never existed: drop them all.
        // The first error is the one worth reporting; a failure to drop the records adds nothing.
        (void)RemoveRecordsFrom(file, 1);
        file->SetError(error);
        return error;
    }
    // Records of objects that no longer exist.
    return RemoveRecordsFrom(file, number);
}

// Removes records upward from `first` until a number is missing, so a gap ends the walk. After
// three objects were saved, `first` is 4. The loop condition also ends it when the number passes
// 32767 and turns negative.
OSErr ObjectModule::RemoveRecordsFrom(iResFile* file, int16_t first) {
    OSErr error = 0;
    for (int16_t number = first; number > 0; ++number) {
        MacHandle* stale = file->GetResource(kRconResType, number, nullptr);
        if (stale == nullptr) {
            break;
        }
        file->RemoveResource(stale);
        if (file->GetError() != 0 && error == 0) {
            error = file->GetError();
        }
    }
    // The lookup that ended the walk may have left an error of its own; the file keeps the first
    // removal error instead, or 0.
    file->SetError(error);
    return error;
}

// Builds one object from the bytes of its record, working on a copy. Returns null when nothing was
// restored; `why`, if given, receives the reason, or an empty text when all went well.
cXObject* ObjectModule::RestoreRecord(const uint8_t* bytes, int32_t size, std::string* why) {
    std::string reason;
    cXObject* restored = nullptr;
    // Checked before ReadTag, which would otherwise read past the end of a short record.
    if (size < kReconHeaderSize) {
        reason = "shorter than its header";
    } else {
        MacHandle* handle = NewHandle(size);
        std::memcpy(handle->data, bytes, static_cast<size_t>(size));
        ReconXObject recon(ReadTag(bytes), this);
        try {
            uint32_t version = 0;
            RestoreReconFromHandle(recon, handle, &version);
            restored = recon.GetObject();
            if (recon.MissingDefinition()) {
                // A definition that was refused is named with its file; one whose file is gone cannot
                // be, but its GUID finds it.
                char guid[16];
                std::snprintf(guid, sizeof guid, "0x%08X", recon.GetGUIDRead());
                const std::string refused = ObjectDefinitionRegistry::DescribeRefused(recon.GetGUIDRead());
                reason = std::string("no object definition has its GUID ") + guid +
                         (refused.empty() ? " (the object file that defines it is missing or damaged)"
                                          : " (" + refused + " has it but cannot be read)");
            }
        } catch (const ReconError& error) {
            reason = error.what();
            // The error may strike when the object is half read and already registered, so it is
            // unlinked before it is deleted; otherwise the list would keep a pointer to freed
            // memory.
            if (cXObject* built = recon.GetObject()) {
                RemoveObject(built);
                delete built;
            }
        }
        DisposeHandle(handle);
    }
    if (restored == nullptr && reason.empty()) {
        reason = "it holds no object";
    }
    if (!reason.empty()) {
        Log("object record skipped: " + reason);
    }
    if (why != nullptr) {
        *why = reason;
    }
    return restored;
}

// Replaces all objects with those of the file and returns how many records were skipped. Without a
// file the count is 0, and only the global objects are made.
int32_t ObjectModule::Restore(iResFile* file) {
    Clear();
    int32_t skipped = 0;
    const int16_t count = file != nullptr ? file->CountResources(kRconResType) : 0;
    // Save numbers the records from the head of the list, and each added object becomes the new
    // head, so reading from the last to the first brings back the saved order.
    for (int16_t n = count; n >= 1; --n) {
        MacHandle* handle = file->GetResource(kRconResType, n, &ReconHeaderSwapProc);
        // A number without a record counts as skipped but is not reported.
        if (handle == nullptr) {
            ++skipped;
            continue;
        }
        std::string why;
        if (RestoreRecord(handle->data, handle->size, &why) == nullptr) {
            ++skipped;
        }
        if (!why.empty()) {
            // The object is missing from the plot: the player must hear which file and why.
            uint8_t name[256];
            name[0] = 0;
            (void)file->GetName(name);
            host::ReportProblem("house \"" +
                                host::ShownName(std::string(reinterpret_cast<const char*>(name + 1), name[0])) +
                                "\": object record " + std::to_string(n) + " skipped: " + why);
        }
        (void)file->FreeResource(handle);  // the record is restored from a copy
    }
    // Keeps global objects that came from the records and makes only those still absent. It also
    // sets the controller id again, which Clear reset along with the old controller.
    CreateGlobalObjects(true);
    // Objects that set themselves up after a load.
    for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
        // Runs after the last record and the global objects, so a load tree can find every object
        // that was restored.
        if (object->GetDefinitionField(ObjectDefinitionData::kLoadTreeId) != 0) {
            object->RunWithoutLocals(object->GetDefinition()->GetBehavior(), object->GetId(),
                                     object->GetDefinitionField(ObjectDefinitionData::kLoadTreeId));
        }
    }
    return skipped;
}
