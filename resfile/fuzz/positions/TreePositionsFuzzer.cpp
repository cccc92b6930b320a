// libFuzzer target: tree positions ('POSI') as a file stores them, in any of their forms. The first byte
// is the tree's node count for the forms that do not store one; bit 0 of the second marks the resource
// converted, so that it comes without the swap. The rest is the resource, read as the diagram reads it
// and as legacy comment records.
#include <cstdint>
#include <string>

#include "resfile/base/TypeCode.h"
#include "resfile/fuzz/MemoryResFile.h"
#include "resfile/swap/TreePositions.h"
#include "resfile/swap/TreePositionsSwap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const int32_t nodeCount = data[0];
    const bool converted = (data[1] & 1) != 0;
    MemoryResFile file;
    file.Add(TypeCode("POSI"), 128, "tree", data + 2, size - 2, converted);
    NoteTreeNodeCountForPositions(nodeCount);
    if (MacHandle* handle = file.GetResource(TypeCode("POSI"), 128, SwapTreePositions)) {
        const uint8_t* bytes = HLock(handle);
        const int32_t length = GetHandleSize(handle);
        if (const std::optional<TreePositions> positions = ReadTreePositions(bytes, length, nodeCount)) {
            size_t text = 0;
            for (const TreePositionBox& box : positions->boxes) {
                text += box.comment.size();
            }
            for (const TreePositionComment& comment : positions->comments) {
                text += comment.text.size();
            }
            (void)text;
        }
        (void)ReadLegacyTreeComments(bytes, length);
        HUnlock(handle);
        (void)file.FreeResource(handle);
    }
    return 0;
}
