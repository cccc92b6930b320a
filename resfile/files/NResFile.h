// A ResFile that also keeps every resource of a type loaded, as a table fetched once.
#pragma once

#include "resfile/files/ResFile.h"

#include <cstdint>
#include <vector>

struct NResEntry {
    int32_t id;
    MacHandle* handle;  // null when the resource could not be got
    uint8_t* data;
};

struct NResTypeTable {
    uint32_t type;
    int32_t count;
    std::vector<NResEntry> entries;  // entry i is the type's resource of index i + 1
};

class NResFile : public ResFile {
public:
    NResFile();
    ~NResFile() override;

    // Built on the first request for the type; later requests return the same table.
    NResTypeTable* GetTypeTable(uint32_t type, SwapProc swap);

private:
    void FreeTables();

    std::vector<NResTypeTable*> tables_;
};
