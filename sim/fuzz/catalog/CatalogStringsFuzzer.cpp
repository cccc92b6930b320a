// libFuzzer target: the catalogue texts of an object file. The input is a 'CATS' resource; both texts
// must come out within 255 characters, read only from the resource's own bytes.
#include <cstdint>
#include <cstdlib>

#include "resfile/base/TypeCode.h"
#include "resfile/fuzz/MemoryResFile.h"
#include "sim/object/CatalogStrings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryResFile file;
    file.Add(TypeCode("CATS"), 128, "", data, size, true);
    uint8_t description[256];
    uint8_t name[256];
    if (!LoadCatalogStrings(&file, 128, description, name)) {
        std::abort();
    }
    // The name begins after the description's NUL, so the two never cover more than the data.
    if (static_cast<size_t>(description[0]) + name[0] > size) {
        std::abort();
    }
    return 0;
}
