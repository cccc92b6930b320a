// 'TMPL' resources: templates describing the fields of another resource type. The data is a sequence
// of entries to its end, each a field name as a length-prefixed string followed by the field's type as
// a big-endian four-character code.
#pragma once

#include <cstdint>

// The bytes one entry takes: the name's length byte, its characters and the type code.
constexpr int32_t TemplateEntrySize(uint8_t nameLength) {
    return nameLength + 5;
}

// Reverses each entry's type code. An entry whose type code would end past `size` is left alone and
// ends the walk.
void SwapTemplate(void* data, int32_t size);
