#include "sim/save/ReconVector.h"

#include "sim/save/ReconStream.h"

template <>
void ReconVector<RelInt>::Reconstitute(ReconStream& stream, uint32_t /*version*/) {
    int32_t count = static_cast<int32_t>(size());
    // The count sizes the vector: it must fit in what is left of the record.
    stream.TransferCount(count, 4);
    if (stream.IsReading()) {
        resize(static_cast<size_t>(count), 0);
    }
    stream.TransferLongs(data(), count);
}

template <>
uint32_t ReconVector<RelInt>::TypeTag() const {
    return 0;
}
