/*
 * Moves slot records between memory and a stream, the same code serving reading and writing. The
 * vector's Reconstitute transfers the count, sizes itself when reading, then hands each element to
 * the record function with the same version. RecordSize must agree byte for byte with the fields
 * that function transfers, so a layout change has to touch both.
 */
#include "sim/object/SlotDescriptor.h"

#include <string>

#include "resfile/base/TypeCode.h"
#include "sim/save/ReconStream.h"

namespace {

// More slots than any object has; a larger count is a damaged record.
constexpr int32_t kMaxSlots = 4096;

}  // namespace

int32_t SlotDescriptor::RecordSize(uint32_t version) {
    switch (version) {
        case 0:
            return 12;
        case 1:
            // Two bytes more than version 0 because the height became a float: 4 + 4 + 4 + 2 = 14.
            return 14;
        case 2:
            return 16;
        case 3:
            return 30;
        case 4:
            return 34;
        case 5:
        case 6:
            return 54;
        default:
            return 58;
    }
}

// Field order is the saved layout, so these calls can't be reordered. Fields a version lacks are
// not transferred; in a freshly resized vector they keep the defaults of the struct.
void SlotDescriptor::Reconstitute(SlotDescriptor& d, ReconStream& stream, uint32_t version) {
    if (version <= 2) {
        stream.TransferFloats(&d.x, 1);
        stream.TransferFloats(&d.y, 1);
        if (version == 0) {
            // The first layout kept the height as a whole number.
            int16_t z = static_cast<int16_t>(d.z);
            stream.TransferShorts(&z, 1);
            // Only a read may store back: after a write, z holds the truncated height (2.7 becomes
            // 2) and would damage the descriptor.
            if (stream.IsReading()) {
                d.z = z;
            }
        } else {
            stream.TransferFloats(&d.z, 1);
        }
        stream.TransferShorts(&d.kind, 1);
        if (version == 2) {
            int16_t unused = 0;
            stream.TransferShorts(&unused, 1);
        }
        if (stream.IsReading()) {
            d.standWeight = 0;
            d.sitWeight = 0;
            d.secondStandWeight = 0;
            d.flags = 0;
        }
        return;
    }
    stream.TransferShorts(&d.kind, 1);
    stream.TransferFloats(&d.x, 1);
    stream.TransferFloats(&d.y, 1);
    stream.TransferFloats(&d.z, 1);
    stream.TransferLongs(&d.standWeight, 1);
    stream.TransferLongs(&d.sitWeight, 1);
    stream.TransferLongs(&d.secondStandWeight, 1);
    stream.TransferLongs(&d.flags, 1);
    if (version >= 4) {
        stream.TransferLongs(&d.targetSlot, 1);
    }
    if (version >= 5) {
        stream.TransferLongs(&d.minProximity, 1);
        stream.TransferLongs(&d.maxProximity, 1);
        stream.TransferLongs(&d.bestProximity, 1);
        stream.TransferLongs(&d.capacity, 1);
        stream.TransferLongs(&d.spare, 1);
    }
    if (version >= 7) {
        stream.TransferFloats(&d.distanceWeight, 1);
    }
}

template <>
void ReconVector<SlotDescriptor>::Reconstitute(ReconStream& stream, uint32_t version) {
    int32_t count = static_cast<int32_t>(size());
    stream.TransferCount(count, SlotDescriptor::RecordSize(version), kMaxSlots);
    if (stream.IsReading()) {
        // Must come before the loop, which visits exactly the elements present.
        resize(static_cast<size_t>(count));
    }
    for (SlotDescriptor& descriptor : *this) {
        SlotDescriptor::Reconstitute(descriptor, stream, version);
    }
}

template <>
uint32_t ReconVector<SlotDescriptor>::TypeTag() const {
    return TypeCode("SLOT");
}
