/*
 * Gives bounds-checked access by byte offset to an object definition's raw bytes, and holds the
 * table that gives each listed field its label, width and group. The getters and setters share one
 * handle and check every access against its size, so a null handle or a short resource reads as 0
 * and drops writes without a report. The table plays no part in those checks: a caller looks up a
 * field, then picks the word or long accessor to match its width.
 */
#include "sim/object/ObjectDefinitionData.h"

#include <cstring>

namespace {

constexpr int16_t A = ObjectDefinitionData::kGroupAll;
constexpr int16_t T = ObjectDefinitionData::kGroupTreeId;
constexpr int16_t C = ObjectDefinitionData::kGroupCatalog;

}  // namespace

// Offsets count bytes while trees count words, so "price" at 36 is word 18. The two 4-byte fields,
// "version" and "guid", cover two words each.
const ObjectDefinitionField ObjectDefinitionData::kFields[] = {
    {"version", 0, 4, A},
    {"stack size", 4, 2, A},
    {"base graphic", 6, 2, A},
    {"num graphics", 8, 2, A},
    {"main tree id", 10, 2, T},
    {"toolbar pict", 12, 2, A},
    {"tree table id", 14, 2, A},
    {"personality id", 16, 2, A},
    {"type", 18, 2, A},
    {"master id", 20, 2, A},
    {"sub index", 22, 2, A},
    {"dialog id", 24, 2, A},
    {"anim table id", 26, 2, A},
    {"guid", 28, 4, A},
    {"disabled", 32, 2, A},
    {"portal tree id", 34, 2, T},
    {"price", 36, 2, C},
    {"body strings id", 38, 2, A},
    {"slots id", 40, 2, A},
    {"headlines id", 42, 2, A},
    {"event tree id", 44, 2, A},
    {"reflexive tree table id", 46, 2, A},
    {"prepare food tree id", 48, 2, T},
    {"cook food tree id", 50, 2, T},
    {"place on surface tree id", 52, 2, T},
    {"dispose tree id", 54, 2, T},
    {"eat self tree id", 56, 2, T},
    {"pick up from slot tree id", 58, 2, T},
    {"clean tree id", 60, 2, T},
    {"eating surface tree id", 62, 2, T},
    {"sit tree id", 64, 2, T},
    {"stand tree id", 66, 2, T},
    {"sale price", 68, 2, C},
    {"initial depreciation", 70, 2, C},
    {"monthly depreciation", 72, 2, C},
    {"self depreciating", 74, 2, C},
    {"depreciation limit", 76, 2, C},
    {"room sort", 78, 2, C},
    {"function sort", 80, 2, C},
    {"catalog strings id", 82, 2, C},
    {"gloabl simulation object", 84, 2, A},
    {"initialization tree id", 86, 2, T},
    {"placement tree id", 88, 2, T},
    {"pickup tree id", 90, 2, T},
    {"wall style", 92, 2, A},
    {"load tree id", 94, 2, T},
    {"drop tree id", 96, 2, T},
    {"object version", 98, 2, A},
};
// Must stay in this file: the header declares the array without a bound, so sizeof works only
// after the definition above.
const int32_t ObjectDefinitionData::kFieldCount = sizeof(kFields) / sizeof(kFields[0]);

const ObjectDefinitionField* ObjectDefinitionData::FindField(int16_t offset) {
    for (const ObjectDefinitionField& field : kFields) {
        // Only a field's first byte matches: 28 finds "guid", 30 lies inside it and gives null.
        if (field.offset == offset) {
            return &field;
        }
    }
    return nullptr;
}

int16_t ObjectDefinitionData::GetWord(int32_t offset) const {
    // The last byte must fit too: with 50 bytes, offset 48 is read and 49 gives 0.
    if (handle_ == nullptr || offset < 0 || offset + 2 > handle_->size) {
        return 0;
    }
    int16_t value;
    // Copied bytewise, since the data pointer plus offset need not be aligned for the type.
    std::memcpy(&value, handle_->data + offset, 2);
    return value;
}

void ObjectDefinitionData::SetWord(int32_t offset, int16_t value) {
    if (handle_ != nullptr && offset >= 0 && offset + 2 <= handle_->size) {
        std::memcpy(handle_->data + offset, &value, 2);
    }
}

int32_t ObjectDefinitionData::GetLong(int32_t offset) const {
    if (handle_ == nullptr || offset < 0 || offset + 4 > handle_->size) {
        return 0;
    }
    int32_t value;
    std::memcpy(&value, handle_->data + offset, 4);
    return value;
}

void ObjectDefinitionData::SetLong(int32_t offset, int32_t value) {
    // All four bytes must fit or none are written, so a long is never half stored.
    if (handle_ != nullptr && offset >= 0 && offset + 4 <= handle_->size) {
        std::memcpy(handle_->data + offset, &value, 4);
    }
}
