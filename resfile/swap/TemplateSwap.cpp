#include "resfile/swap/TemplateSwap.h"

#include "resfile/swap/ByteSwap.h"

void SwapTemplate(void* data, int32_t size) {
    if (data == nullptr)
        return;
    auto* bytes = static_cast<uint8_t*>(data);
    // Each step is checked against the data's size: a name length that runs past the end stops it.
    for (int32_t at = 0; at < size && TemplateEntrySize(bytes[at]) <= size - at; at += TemplateEntrySize(bytes[at]))
        ByteSwap32(bytes + at + 1 + bytes[at]);
}
