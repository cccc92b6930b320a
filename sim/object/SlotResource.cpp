#include "sim/object/SlotResource.h"

#include "resfile/base/StringSet.h"
#include "sim/object/SlotDescriptor.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"

SlotResource::SlotResource(iResFile* file, int16_t id) : file(file), id(id) {}

SlotResource::~SlotResource() = default;

bool SlotResource::Load(int16_t resourceId, std::vector<ContainerSlot>* containers, std::vector<RoutingSlot>* routing,
                        std::vector<HeadlineSlot>* headlines) {
    ReconVector<SlotDescriptor> descriptors;
    try {
        if (LoadReconFromResFile(descriptors, file, resourceId, nullptr) != 0) {
            return true;
        }
    } catch (const ReconError&) {
        return false;
    }
    int32_t index = 0;
    for (const SlotDescriptor& d : descriptors) {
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
