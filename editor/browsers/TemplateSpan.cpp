/*
 * Walks a template's packed entries, each a length-prefixed name followed by a four-byte type
 * code, and looks each code up in a table of field sizes. Entries carry no offsets, so a field's
 * place is the sum of the sizes before it and each lookup starts again from the first entry.
 */
#include "editor/browsers/TemplateSpan.h"

#include <cstring>

#include "resfile/base/TypeCode.h"
#include "resfile/swap/TemplateSwap.h"

const TemplateFieldType kTemplateFieldTypes[8] = {
    {static_cast<int32_t>(TypeCode("DLNG")), 4, true},  {static_cast<int32_t>(TypeCode("DWRD")), 2, true},
    {static_cast<int32_t>(TypeCode("ULNG")), 4, false}, {static_cast<int32_t>(TypeCode("UWRD")), 2, false},
    {static_cast<int32_t>(TypeCode("FWRD")), 2, false}, {static_cast<int32_t>(TypeCode("FLNG")), 4, false},
    {static_cast<int32_t>(TypeCode("CASE")), 0, false}, {-1, 0, false},
};

namespace {

const TemplateFieldType* FindType(uint32_t code) {
    for (const TemplateFieldType* row = kTemplateFieldTypes; row->code != -1; ++row) {
        if (static_cast<uint32_t>(row->code) == code)
            return row;
    }
    return nullptr;
}

}  // namespace

// With entries DWRD, CASE, DLNG, index 2 gives offset 2 + 0 = 2 and size 4. When the index is past
// the end, `offset` is left at the total of the fields walked and `entry` is untouched.
int32_t TemplateSpan::FindField(int32_t index, TemplateField* field) const {
    field->offset = 0;
    field->size = 0;
    int32_t number = 0;
    // An entry counts only when it lies wholly inside the data: a name length byte that points past
    // the end would otherwise read the type code from beyond it.
    for (int32_t at = 0; data != nullptr && at < size && TemplateEntrySize(data[at]) <= size - at;
         at += TemplateEntrySize(data[at]), ++number) {
        std::memcpy(&field->type, data + at + 1 + data[at], 4);
        const TemplateFieldType* type = FindType(field->type);
        if (type != nullptr)
            field->size = type->size;
        if (number == index) {
            field->entry = data + at;
            field->isSigned = type != nullptr && type->isSigned;
            return 1;
        }
        field->offset += field->size;
    }
    return 0;
}
