/*
 * Builds one table of locked handles and data pointers per resource type and hands the same table
 * out on later requests. The tables and their handles belong to this object until the destructor
 * frees them.
 */
#include "resfile/files/NResFile.h"

NResFile::NResFile() = default;

NResFile::~NResFile() {
    // Has to happen here, while the base chain still has its members to release the handles from.
    FreeTables();
}

NResTypeTable* NResFile::GetTypeTable(uint32_t type, SwapProc swap) {
    for (NResTypeTable* table : tables_) {
        if (table->type == type) {
            return table;
        }
    }
    auto* table = new NResTypeTable{type, CountResources(type), {}};
    table->entries.resize(static_cast<size_t>(table->count > 0 ? table->count : 0), NResEntry{0, nullptr, nullptr});
    for (int32_t index = table->count; index >= 1; --index) {
        NResEntry& entry = table->entries[static_cast<size_t>(index - 1)];
        MacHandle* handle = GetIndResource(type, static_cast<int16_t>(index), swap);
        if (handle == nullptr) {
            continue;
        }
        int16_t id = 0;
        GetResourceID(handle, &id);
        // The handle stays locked because the stored data pointer is good just as long as the
        // block cannot move.
        entry = NResEntry{id, handle, HLock(handle)};
    }
    tables_.push_back(table);
    return table;
}

void NResFile::FreeTables() {
    for (NResTypeTable* table : tables_) {
        for (auto it = table->entries.rbegin(); it != table->entries.rend(); ++it) {
            if (it->handle != nullptr) {
                (void)FreeResource(it->handle);  // the tables go whatever the file says
            }
        }
        delete table;
    }
    tables_.clear();
}
