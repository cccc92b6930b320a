/*
 * Keeps the simulation's objects in three structures: a table indexed by id, a linked list from
 * head_, and a list of the people. AddObject and RemoveObject keep them in step. Creation
 * registers an object, initialises it and then broadcasts its id; deletion takes it out of the
 * world, deletes what it holds, unregisters it and clears references to its id. Deletions can also
 * be queued with KillObjectLater and carried out by ProcessPending. Save writes one numbered
 * resource per object in list order, and Restore clears the module and rebuilds the objects from
 * those records.
 */
#include "sim/ObjectModule.h"

#include "framework/core/cJXFrameWorkW95.h"
#include "resfile/MacHandle.h"
#include "resfile/iResFile.h"
#include "sim/ObjectDefinition.h"
#include "sim/ReconRecord.h"
#include "sim/ReconStream.h"
#include "sim/ReconXObject.h"
#include "sim/cFixedWorld.h"
#include "sim/cXObject.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Text is dropped when there is no framework or it has no debug stream.
void Log(const std::string& text) {
    if (gFrameWork != nullptr) {
        if (cIJXDebugStream* stream = gFrameWork->GetDebugStream()) {
            stream->WriteText((text + "\n").c_str());
        }
    }
}

// The tag is bytes 8 to 11 of the header, taken in host byte order. The caller must have checked
// that the header is complete.
uint32_t ReadTag(const uint8_t* header) {
    uint32_t tag;
    std::memcpy(&tag, header + 8, 4);
    return tag;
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
      day_(0) {}

ObjectModule::~ObjectModule() {
    // Direct deletion: no broadcasts, the world may already be gone.
    while (head_ != nullptr) {
        // The next link is read before the object that holds it is freed.
        cXObject* object = head_;
        head_ = object->GetNext();
        delete object;
    }
}

void ObjectModule::CallOnWorldChanged() {
    for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
        object->OnWorldChanged();
    }
}

// Static, so the picker modes are shared by all modules and outlast any one of them.
bool ObjectModule::firstPickerFlag_ = false;
bool ObjectModule::secondPickerFlag_ = false;

// Returns 1 for a command it knows, even if there was nothing to do, and 0 for any other.
int16_t ObjectModule::DoCommand(int16_t code, int32_t argument) {
    switch (code) {
        case kCmdWorldChanged:
            CallOnWorldChanged();
            return 1;
        case kCmdUpdateAges:
            for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
                object->UpdateAge(year_, month_, day_);
            }
            return 1;
        case kCmdShowObjectRoom: {
            const cXObject* object = GetObject(static_cast<int16_t>(argument));
            // An unknown id or room 0 shows nothing.
            if (object != nullptr && object->GetData(kDataRoom) != 0) {
                Commander::Broadcast(kCmdShowRoom, object->GetData(kDataRoom));
            }
            return 1;
        }
        case kCmdFirstPickerMode:
            // The first mode's menu item shows its state; the second mode is offered only under it.
            firstPickerFlag_ = !firstPickerFlag_;
            Commander::Broadcast(firstPickerFlag_ ? kCmdMenuCheck : kCmdMenuUncheck, kCmdFirstPickerMode);
            Commander::Broadcast(firstPickerFlag_ ? kCmdMenuEnable : kCmdMenuDisable, kCmdSecondPickerMode);
            // The second mode keeps its state while the first is off, so its check mark is sent
            // again when the item is enabled.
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

// Ids start at 1, so id 3 is slot 2. An id outside the table and an empty slot both give null.
cXObject* ObjectModule::GetObject(int16_t id) const {
    if (id < 1 || id > static_cast<int32_t>(objects_.size())) {
        return nullptr;
    }
    return objects_[static_cast<size_t>(id - 1)];
}

int32_t ObjectModule::GetObjectCount() const {
    int32_t count = 0;
    for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
        ++count;
    }
    return count;
}

// Id 0 asks for the lowest free id; any other id must still be free. On a result of 0 nothing was
// registered and the caller still owns the object.
int16_t ObjectModule::AddObject(cXObject* object, int16_t id) {
    if (object == nullptr || id < 0) {
        return 0;
    }
    if (id == 0) {
        const auto free = std::find(objects_.begin(), objects_.end(), nullptr);
        // With slots A, null, B the free one is at index 1, giving id 2. A full table of three
        // gives 4, and the table grows below.
        id = static_cast<int16_t>(free - objects_.begin() + 1);
        // Ids are 16-bit, so a full table of 32767 entries cannot grow.
        if (free == objects_.end() && objects_.size() >= 0x7FFF) {
            return 0;
        }
    }
    if (static_cast<size_t>(id) > objects_.size()) {
        objects_.resize(static_cast<size_t>(id), nullptr);
    }
    // Taken only after the resize, which may move the entries and would leave an earlier reference
    // dangling.
    cXObject*& slot = objects_[static_cast<size_t>(id - 1)];
    if (slot != nullptr) {
        return 0;
    }
    slot = object;
    object->SetId(id);
    // New objects go to the front, so the list runs from newest to oldest; Restore relies on this.
    object->SetNext(head_);
    head_ = object;
    if (object->IsPerson()) {
        people_.push_back(object);
    }
    return id;
}

// Unregisters the object without deleting it; the caller does that.
void ObjectModule::RemoveObject(cXObject* object) {
    const int16_t id = object->GetId();
    // The slot is cleared only if it holds this very object, so one that was never registered
    // under its id cannot remove another.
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

// Returns the new id, or 0 when the definition is null, of a kind not built here, or no id is
// free.
int16_t ObjectModule::CreateObject(ObjectDefinition* definition) {
    if (definition == nullptr) {
        return 0;
    }
    const ObjectDefinitionData& data = definition->GetData();
    const int16_t type = data.GetType();
    // Multi-tile groups, people, doors and the cursor are built by their own classes, which come later.
    if (data.GetMasterId() != 0 || type == ObjectDefinitionData::kTypePerson ||
        type == ObjectDefinitionData::kTypeDoor || type == ObjectDefinitionData::kTypeCursor) {
        return 0;
    }
    auto* object = new cXObject(definition, this);
    // The object gets its id before it is initialised and restarted; the broadcast follows both,
    // so listeners meet a finished object.
    const int16_t id = AddObject(object, 0);
    if (id == 0) {
        delete object;
        return 0;
    }
    object->InitFromDefinition();
    object->Restart(true);
    Commander::Broadcast(kCmdObjectCreated, id);
    return id;
}

int16_t ObjectModule::DeleteObject(int16_t id) {
    cXObject* object = GetObject(id);
    if (object == nullptr) {
        return 0;
    }
    object->RemoveFromWorld();
    return DeleteObjectNow(id, false);
}

int16_t ObjectModule::DeleteObjectNow(int16_t id, bool /*partOnly*/) {
    // Sent while the object can still be looked up. The lookup comes afterwards, so an object that
    // a listener has already deleted is found to be gone.
    Commander::Broadcast(kCmdObjectDeleting, id);
    cXObject* object = GetObject(id);
    if (object == nullptr) {
        return 0;
    }
    object->MarkDynamic();
    // What it holds goes with it.
    for (int16_t i = 0; i < object->GetContainerSlotCount(); ++i) {
        cXObject* held = object->GetSlotObject(i);
        // An object found in its own slot is passed over, as deleting it from here would recurse
        // without end.
        if (held != nullptr && held != object) {
            DeleteObject(held->GetId());
        }
    }
    object->Vacate(object->GetRecordedPlacement());
    RemoveObject(object);
    delete object;
    // AddObject hands out freed ids again, so a controller id or relationship left behind would
    // pass to an unrelated new object.
    if (controllerId_ == id) {
        controllerId_ = 0;
    }
    for (cXObject* other = head_; other != nullptr; other = other->GetNext()) {
        other->Relationships().Remove(id);
    }
    Commander::Broadcast(kCmdObjectDeleted, id);
    return 1;
}

// False when the queue is full; the id is then not queued.
bool ObjectModule::KillObjectLater(int16_t id) {
    // Both counters only go up and the remainder picks the slot, so their difference is the number
    // of ids waiting.
    if (killWrite_ - killRead_ > kKillQueueSize - 1) {
        return false;
    }
    killQueue_[killWrite_ % kKillQueueSize] = id;
    ++killWrite_;
    return true;
}

void ObjectModule::ProcessPending() {
    while (killRead_ < killWrite_) {
        const int16_t id = killQueue_[killRead_ % kKillQueueSize];
        // The entry is consumed before the deletion, so its slot is free if more ids are queued
        // meanwhile; those are handled in this same loop. An id queued twice is simply not found
        // the second time, unless it has been given out again.
        ++killRead_;
        DeleteObject(id);
    }
}

// Several objects may share a definition; the one nearest the front of the list is returned.
// Objects without a definition are passed over.
cXObject* ObjectModule::FindObjectByGUID(uint32_t guid) const {
    for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
        if (object->GetDefinition() != nullptr && object->GetDefinition()->GetGUID() == guid) {
            return object;
        }
    }
    return nullptr;
}

bool ObjectModule::AnyActivePerson() const {
    // People carry no motives yet, so no person counts as active.
    return false;
}

// Definition word 53 is the number of a tree in the object's behaviour, with 0 for none. The next
// link is read after the tree has run, so the object must still exist then.
void ObjectModule::RunTree53OfAll() {
    for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
        const int16_t tree = object->GetDefinitionWord(53);
        if (tree != 0) {
            object->RunWithoutLocals(object->GetDefinition()->GetBehavior(), object->GetId(), tree);
        }
    }
}

void ObjectModule::Clear() {
    // The head is read afresh each time, because deleting one object also deletes those it holds.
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

// Returns 0 or the first error. On failure no set of records is meant to remain, only a complete
// save or none.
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
    // Records are numbered without gaps in list order. After three objects this ends at 4, where
    // leftovers of a longer earlier save would begin.
    int16_t number = 1;
    for (MacHandle* handle : records) {
        if (error == 0) {
            if (MacHandle* old = file->GetResource(kRconResType, number, nullptr)) {
                file->RemoveResource(old);  // frees the handle too
            } else {
                file->SetError(0);  // no earlier record of that number
            }
            // Decides who frees the handle: once added it belongs to the file and goes through
            // FreeResource, otherwise it is disposed of here.
            bool added = false;
            if (file->GetError() == 0) {
                file->AddResource(handle, kRconResType, number, kNoName, 1);
                added = file->GetError() == 0;
            }
            if (added) {
                file->WriteResource(handle);
            }
            error = file->GetError();
            if (added) {
                file->FreeResource(handle);
            } else {
                DisposeHandle(handle);
            }
        } else {
            DisposeHandle(handle);
        }
        ++number;
    }
    if (error != 0) {
        // Half new, half old records would restore a plot that never existed: drop them all.
        RemoveRecordsFrom(file, 1);
        return error;
    }
    // Records of objects that no longer exist.
    return RemoveRecordsFrom(file, number);
}

// Removes records from `first` up to the first missing number, relying on numbers without gaps.
// The test for above 0 ends the loop if the 16-bit number wraps.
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
    // The last lookup normally fails and can leave its own error on the file, so the first removal
    // error, or 0, is put in its place.
    file->SetError(error);
    return error;
}

// Builds one object from a record. Null means the record was skipped, with the reason in the log.
cXObject* ObjectModule::RestoreRecord(const uint8_t* bytes, int32_t size) {
    if (size < kReconHeaderSize) {
        Log("object record: shorter than its header, skipped");
        return nullptr;
    }
    // The restore works on a copy, so the resource's own bytes stay as they are and the file can
    // free its handle by itself.
    MacHandle* handle = NewHandle(size);
    std::memcpy(handle->data, bytes, static_cast<size_t>(size));
    ReconXObject recon(ReadTag(bytes), this);
    try {
        uint32_t version = 0;
        RestoreReconFromHandle(recon, handle, &version);
    } catch (const ReconError& error) {
        Log(std::string("object record skipped: ") + error.what());
        // The error may come after the object was built, so a partial one is unregistered before
        // it is deleted.
        if (cXObject* built = recon.GetObject()) {
            RemoveObject(built);
            delete built;
        }
        DisposeHandle(handle);
        return nullptr;
    }
    DisposeHandle(handle);
    if (recon.MissingDefinition()) {
        Log("object record skipped: no object definition has its GUID");
    }
    return recon.GetObject();
}

// Returns the number of records that gave no object. The old objects are cleared first, so a null
// file leaves the module empty.
int32_t ObjectModule::Restore(iResFile* file) {
    Clear();
    int32_t skipped = 0;
    const int16_t count = file != nullptr ? file->CountResources(kRconResType) : 0;
    // Counts down because AddObject puts each object in front: record 1 comes last and ends up at
    // the head, which repeats the order in which Save numbered them.
    for (int16_t n = count; n >= 1; --n) {
        MacHandle* handle = file->GetResource(kRconResType, n, &ReconHeaderSwapProc);
        if (handle == nullptr) {
            ++skipped;
            continue;
        }
        if (RestoreRecord(handle->data, handle->size) == nullptr) {
            ++skipped;
        }
        file->FreeResource(handle);
    }
    // Objects that set themselves up after a load.
    for (cXObject* object = head_; object != nullptr; object = object->GetNext()) {
        // Word 47 names the tree to run after loading, 0 for none. These run only once all records
        // are read, so a tree can find objects from any of them.
        if (object->GetDefinitionWord(47) != 0) {
            object->RunWithoutLocals(object->GetDefinition()->GetBehavior(), object->GetId(),
                                     object->GetDefinitionWord(47));
        }
    }
    return skipped;
}
