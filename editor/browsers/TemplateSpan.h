// The fields a 'TMPL' template describes: the field types known to the reader, and a walk over the
// template's entries that finds one field's place in a resource of the described type.
#pragma once

#include <cstdint>

struct TemplateFieldType {
    int32_t code;  // the four-character code; -1 ends the table
    int32_t size;  // bytes in the resource's data; 0 takes no room
    bool isSigned;
};

// 'DLNG', 'DWRD', 'ULNG', 'UWRD', 'FWRD', 'FLNG', 'CASE', then the end row.
extern const TemplateFieldType kTemplateFieldTypes[8];

// One field as FindField leaves it.
struct TemplateField {
    const uint8_t* entry = nullptr;  // its name, length-prefixed
    int32_t offset = 0;              // in the resource's data
    int32_t size = 0;
    uint32_t type = 0;
    bool isSigned = false;
};

// A template's data in the machine's order (type codes swapped).
struct TemplateSpan {
    const uint8_t* data = nullptr;
    int32_t size = 0;

    // 1 with `field` describing entry `index` (from 0); 0 when the template has no such entry. An
    // unknown type code keeps the size of the entry before it (0 for the first).
    int32_t FindField(int32_t index, TemplateField* field) const;
};
