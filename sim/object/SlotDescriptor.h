// One record of a definition's 'SLOT' resource, in the layout of the version it was saved with.
#pragma once

#include <cstdint>

#include "sim/save/ReconVector.h"

class ReconStream;

struct SlotDescriptor {
    int16_t kind = -1;  // 0 container, 1 headline, 3 routing; others are ignored
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int32_t capacity = 0;
    int32_t spare = 0;
    int32_t standWeight = 0;
    int32_t sitWeight = 0;
    int32_t secondStandWeight = 0;
    int32_t flags = 0;
    int32_t targetSlot = -1;
    int32_t minProximity = 1;
    int32_t maxProximity = 1;
    int32_t bestProximity = 1;
    float distanceWeight = 3.0f;

    static void Reconstitute(SlotDescriptor& descriptor, ReconStream& stream, uint32_t version);
    // Bytes of one record in the layout of `version`.
    static int32_t RecordSize(uint32_t version);
};

template <>
void ReconVector<SlotDescriptor>::Reconstitute(ReconStream& stream, uint32_t version);
template <>
uint32_t ReconVector<SlotDescriptor>::TypeTag() const;
