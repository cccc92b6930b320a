// An object definition held in memory only, for tests that need objects of a given type (and perhaps a
// few more fields) without an object file.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "resfile/base/MacHandle.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"

class MemoryDefinition {
public:
    // A field of the record set beside the type, at the width the record's field table gives it (a word
    // where the table has none).
    struct Field {
        int16_t offset;
        int64_t value;
    };

    explicit MemoryDefinition(int16_t type = 4, std::initializer_list<Field> fields = {}) {
        MacHandle* handle = NewHandle(ObjectDefinitionData::kSize);
        std::memset(handle->data, 0, ObjectDefinitionData::kSize);
        definition.data.SetHandle(handle);
        definition.data.SetWord(ObjectDefinitionData::kType, type);
        for (const Field& field : fields) {
            const ObjectDefinitionField* known = ObjectDefinitionData::FindField(field.offset);
            if (known != nullptr && known->width == 4) {
                definition.data.SetLong(field.offset, static_cast<int32_t>(field.value));
            } else {
                definition.data.SetWord(field.offset, static_cast<int16_t>(field.value));
            }
        }
    }
    // A behaviour a test hangs on the definition goes with it: the definition's own destructor frees it.
    ~MemoryDefinition() {
        DisposeHandle(definition.data.GetHandle());
        definition.data.SetHandle(nullptr);
    }
    MemoryDefinition(const MemoryDefinition&) = delete;
    MemoryDefinition& operator=(const MemoryDefinition&) = delete;

    ObjectDefinition definition;
};
