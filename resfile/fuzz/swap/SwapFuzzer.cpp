// libFuzzer target: the first byte picks a resource type, the rest is one resource of it as a file
// stores it. String sets ('STR#' in either layout, and caret text), behaviour trees, tree tables,
// object definitions and draw groups are handed out through their swaps and read as the game reads them. Bit 7 of the
// first byte marks the resource converted, so that it comes without the swap.
#include <cstdint>
#include <cstring>
#include <vector>

#include "resfile/base/StringSet.h"
#include "resfile/base/TypeCode.h"
#include "resfile/fuzz/MemoryResFile.h"
#include "resfile/swap/BehaviorSwap.h"
#include "resfile/swap/DrawGroupSwap.h"
#include "resfile/swap/ObjectDefinition.h"
#include "resfile/swap/TreeTableSwap.h"

namespace {

constexpr int16_t kId = 128;

// Reads every byte, so that a handle whose size says more than it holds shows.
void ReadAll(MacHandle* handle) {
    volatile uint8_t sum = 0;
    const uint8_t* data = HLock(handle);
    for (int32_t i = 0; i < GetHandleSize(handle); ++i) {
        sum = static_cast<uint8_t>(sum + data[i]);
    }
    HUnlock(handle);
}

void ReadStringSets(MemoryResFile& file) {
    StringSet set;
    if (set.Load(&file, kId) == 0) {
        uint8_t name[256];
        set.GetName(name);
        // A wider counter: a set may hold as many strings as an int16_t counts.
        for (int32_t i = -1; i <= set.Count() + 1; ++i) {
            const auto index = static_cast<int16_t>(i);
            char shortText[4];
            set.GetCString(index, shortText, sizeof shortText);
            uint8_t text[256];
            set.GetPString(index, text);
            if (const char* stored = set.GetStringPtr(index)) {
                (void)std::strlen(stored);
            }
        }
    }
    for (int16_t i = 0; i < 64; ++i) {
        uint8_t text[256];
        file.GetIndString(text, kId, i);
    }
}

void ReadSwapped(MemoryResFile& file, uint32_t type, SwapProc swap) {
    if (MacHandle* handle = file.GetResource(type, kId, swap)) {
        ReadAll(handle);
        (void)file.FreeResource(handle);  // any answer will do; only crashes count
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool converted = (data[0] & 0x80) != 0;
    const uint8_t* bytes = data + 1;
    const size_t length = size - 1;
    MemoryResFile file;
    switch ((data[0] & 0x7F) % 6) {
        case 0:
            file.Add(TypeCode("STR#"), kId, "strings", bytes, length, converted);
            ReadStringSets(file);
            break;
        case 1:
            file.Add(kCStringSetResType, kId, "caret text", bytes, length, converted);
            ReadStringSets(file);
            break;
        case 2: {
            file.Add(TypeCode("BHAV"), kId, "tree", bytes, length, converted);
            ReadSwapped(file, TypeCode("BHAV"), SwapBehavior);
            // The tree's header and nodes alone, without operands.
            std::vector<uint8_t> copy(bytes, bytes + length);
            SwapBehaviorTree(copy.data(), static_cast<int32_t>(copy.size()), nullptr);
            break;
        }
        case 3:
            file.Add(TypeCode("TTAB"), kId, "table", bytes, length, converted);
            ReadSwapped(file, TypeCode("TTAB"), SwapTreeTable);
            break;
        case 5:
            file.Add(TypeCode("DGRP"), kId, "draw group", bytes, length, converted);
            ReadSwapped(file, TypeCode("DGRP"), DrawGroupSwapProc);
            break;
        default:
            file.Add(TypeCode("OBJD"), kId, "definition", bytes, length, converted);
            if (MacHandle* handle = file.GetIndResource(TypeCode("OBJD"), 1, ObjdSwapProc)) {
                UpgradeObjectDefinition(&file, handle);
                ReadAll(handle);
                (void)file.FreeResource(handle);
            }
            break;
    }
    return 0;
}
