// libFuzzer target: a constant list ('REF#') as a file stores it; bit 0 of the first byte marks the
// resource converted, so that it comes without the swap. The list is read as the reference window
// reads it.
#include <cstdint>
#include <vector>

#include "resfile/base/TypeCode.h"
#include "resfile/fuzz/MemoryResFile.h"
#include "resfile/swap/ReferenceListSwap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    MemoryResFile file;
    file.Add(TypeCode("REF#"), 128, "constants", data + 1, size - 1, (data[0] & 1) != 0);
    if (MacHandle* handle = file.GetIndResource(TypeCode("REF#"), 1, SwapReferenceList)) {
        std::vector<ReferenceEntry> entries;
        if (ReadReferenceList(HLock(handle), GetHandleSize(handle), &entries)) {
            size_t text = 0;
            for (const ReferenceEntry& entry : entries) {
                text += entry.name.size();
            }
            (void)text;
        }
        HUnlock(handle);
    }
    return 0;
}
