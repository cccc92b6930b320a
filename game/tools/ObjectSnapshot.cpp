/*
 * Captures an object's placement once and later uses it to delete, remake or reposition that
 * object. The object is named through a reference-counted style handle in the shared table, not by
 * pointer, so a remade object with a new id can be bound to the same handle. Recreate makes the
 * object, rebinds the handle and then relies on PlaceBack, which finds the object through that
 * handle.
 */
#include "game/tools/ObjectSnapshot.h"

#include "game/tools/ToolOperations.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXMTObject.h"
#include "sim/object/cXObject.h"
#include "view/tools/ObjectRefTable.h"

namespace {

// The lead of the object's group, or the object itself.
cXObject* LeadOf(cXObject* object) {
    if (object == nullptr || object->GetDefinition() == nullptr)
        return object;
    // A nonzero master id marks a part of a group; working on the lead makes one snapshot stand
    // for the group.
    if (object->GetDefinition()->GetData().GetMasterId() != 0) {
        if (auto* part = dynamic_cast<cXMTObject*>(object))
            return part->GetLead();
    }
    return object;
}

}  // namespace

ObjectSnapshot::~ObjectSnapshot() {
    ReleaseHandle();
}

void ObjectSnapshot::ReleaseHandle() {
    // Must run while valid_ still belongs to the current handle, which is why CopyFrom calls it
    // before overwriting any field.
    if (valid_ != 0 && handle_ != 0)
        GetObjectRefTable().Release(handle_);
    handle_ = 0;
}

bool ObjectSnapshot::Capture(int16_t objectId) {
    if (valid_ != 0)
        return false;
    // Set even when no object is found, so an empty snapshot also counts as taken and a second
    // Capture is refused.
    valid_ = 1;
    if (objectId == 0)
        return true;
    cXObject* object = LeadOf(GetObjectById(objectId));
    if (object == nullptr) {
        handle_ = 0;
        return true;
    }
    handle_ = GetObjectRefTable().Acquire(object->GetId());
    const ObjectPlacement placement = object->GetPlacement();
    position_ = object->GetPosition();
    // The container is kept as an id, with 0 for none, and looked up again in PlaceBack, because
    // it may be gone by then.
    container_ = placement.container != nullptr ? placement.container->GetId() : 0;
    slot_ = placement.slot;
    definition_ = object->GetDefinition();
    facing_ = object->GetData(kDataFacing);
    return true;
}

int16_t ObjectSnapshot::GetObjectId() const {
    return GetObjectRefTable().ObjectIdOf(handle_);
}

bool ObjectSnapshot::Delete() {
    // An empty snapshot has nothing to delete and counts as success.
    if (valid_ == 0 || handle_ == 0)
        return true;
    // A deletion behind the record's back leaves the handle gone: its id may name an unrelated object.
    if (!GetObjectRefTable().IsLive(handle_))
        return false;
    ObjectModule* module = GetToolObjectModule();
    const int16_t id = GetObjectId();
    if (module != nullptr && module->GetObject(id) != nullptr)
        (void)module->DeleteObject(id);
    return true;
}

bool ObjectSnapshot::Recreate() {
    if (GetObjectId() == 0 || definition_ == nullptr)
        return false;
    ObjectModule* module = GetToolObjectModule();
    if (module == nullptr)
        return false;
    // Creation starts from the lead definition, so a group is made from its lead and not from a
    // single part.
    const int16_t made = module->CreateObject(ObjectDefinitionRegistry::FindMultiTileLead(definition_));
    if (made == 0)
        return false;
    // Rebinding also clears the mark a deletion left on the handle.
    GetObjectRefTable().Rebind(handle_, made);
    if (PlaceBack())
        return true;
    (void)module->DeleteObject(made);
    return false;
}

bool ObjectSnapshot::PlaceBack() {
    if (!GetObjectRefTable().IsLive(handle_))
        return false;
    cXObject* object = GetObjectById(GetObjectId());
    if (object == nullptr)
        return false;
    object->RemoveFromWorld();
    // Turns one step at a time until the facing matches; the limit of 8 ends the loop if the
    // stored facing never comes up.
    for (int step = 0; step < 8 && object->GetData(kDataFacing) != facing_; ++step)
        object->Rotate(1);
    cXObject* container = nullptr;
    if (container_ != 0) {
        container = GetObjectById(container_);
        if (container == nullptr)
            return false;
    }
    if (!object->CanPlaceAt(position_, container, slot_))
        return false;
    return object->PlaceAt(position_, container, slot_);
}

bool ObjectSnapshot::FacingChanged() const {
    if (!GetObjectRefTable().IsLive(handle_))
        return false;
    const cXObject* object = GetObjectById(GetObjectId());
    return object != nullptr && object->GetData(kDataFacing) != facing_;
}

void ObjectSnapshot::CopyFrom(const ObjectSnapshot& other) {
    ReleaseHandle();
    valid_ = other.valid_;
    handle_ = other.handle_;
    // Acquiring again gives this copy a reference of its own, so each destructor releases only
    // what its snapshot holds.
    if (valid_ != 0 && handle_ != 0)
        handle_ = GetObjectRefTable().Acquire(other.GetObjectId());
    position_ = other.position_;
    facing_ = other.facing_;
    container_ = other.container_;
    slot_ = other.slot_;
    definition_ = other.definition_;
}
