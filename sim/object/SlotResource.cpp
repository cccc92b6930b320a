/*
 * Turns a saved slot resource into the runtime slot lists and looks up slot names. Load restores
 * all records into a local vector first and appends to the caller's lists only once that has
 * succeeded, so a refused resource leaves them untouched. The index it stores in each slot is the
 * 1-based number GetSlotName expects.
 */
#include "sim/object/SlotResource.h"

#include <algorithm>

#include "resfile/base/MacHandle.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/iResFile.h"
#include "sim/object/SlotDescriptor.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"

SlotResource::SlotResource(iResFile* file, int16_t id) : file(file), id(id) {}

// Defined here, where StringSet is a complete type, as the unique_ptr member needs for its
// deletion.
SlotResource::~SlotResource() = default;

bool SlotResource::Load(int16_t resourceId, std::vector<ContainerSlot>* containers, std::vector<RoutingSlot>* routing,
                        std::vector<HeadlineSlot>* headlines) {
    fault_.clear();
    ReconVector<SlotDescriptor> descriptors;
    file->SetError(0);
    MacHandle* handle = file->GetResource(descriptors.TypeTag(), resourceId, ReconHeaderSwapProc);
    if (handle == nullptr) {
        // A missing resource counts as success: nothing is appended and the fault text stays
        // empty.
        return true;
    }
    try {
        RestoreReconFromHandle(descriptors, handle, nullptr);
    } catch (const ReconError&) {
        // Reading marks the first byte with the order of the data; the rest tells a record wiped in place.
        const int32_t size = GetHandleSize(handle);
        // Byte 0 is skipped because reading may have changed it. The size test matters since
        // all_of is true for an empty range, which would report a one-byte record as zeroed.
        const bool zeroed =
            size > 1 && std::all_of(handle->data + 1, handle->data + size, [](uint8_t b) { return b == 0; });
        fault_ = zeroed ? "are zeroed (their " + std::to_string(size) + " bytes are all 0)" : "cannot be read";
        (void)file->FreeResource(handle);  // refused as a whole
        return false;
    }
    (void)file->FreeResource(handle);  // the slots are copied out
    int32_t index = 0;
    for (const SlotDescriptor& d : descriptors) {
        // Counts every descriptor, also ignored kinds and those whose list is null. Kinds 0, 3, 1
        // give the container index 1, the routing slot 2 and the headline 3, so an index is not a
        // position in its list.
        ++index;
        if (d.kind == 0 && containers != nullptr) {
            ContainerSlot slot;
            slot.x = d.x;
            slot.y = d.y;
            slot.z = d.z;
            slot.index = index;
            slot.capacity = d.capacity;
            slot.spare = d.spare;
            containers->push_back(slot);
        } else if (d.kind == 1 && headlines != nullptr) {
            HeadlineSlot slot;
            slot.x = d.x;
            slot.y = d.y;
            slot.z = d.z;
            slot.index = index;
            headlines->push_back(slot);
        } else if (d.kind == 3 && routing != nullptr) {
            RoutingSlot slot;
            slot.x = d.x;
            slot.y = d.y;
            slot.z = d.z;
            slot.index = index;
            slot.standWeight = d.standWeight;
            slot.sitWeight = d.sitWeight;
            slot.secondStandWeight = d.secondStandWeight;
            slot.flags = d.flags;
            slot.targetSlot = d.targetSlot;
            slot.minProximity = d.minProximity;
            slot.maxProximity = d.maxProximity;
            slot.bestProximity = d.bestProximity;
            slot.distanceWeight = d.distanceWeight;
            routing->push_back(slot);
        }
    }
    return true;
}

void SlotResource::GetSlotName(int32_t index, std::string& name) {
    name.clear();
    // The set is opened on the first request and kept for later ones. It uses the id given to the
    // constructor, not the one passed to Load; id 0 means no names.
    if (names == nullptr && id != 0) {
        names = std::make_unique<StringSet>(file, id);
    }
    if (names == nullptr || index < 1 || index > names->Count()) {
        return;
    }
    if (const char* text = names->GetStringPtr(static_cast<int16_t>(index))) {
        name = text;
    }
}
