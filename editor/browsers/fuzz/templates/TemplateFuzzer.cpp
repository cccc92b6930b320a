// libFuzzer target: a template ('TMPL') and a resource it describes. The first byte gives the
// template's length in the rest and (bit 7 of the second) whether the resource is stored in the
// machine's order; the template is found by its name and every field is read.
#include <cstdint>

#include "editor/browsers/TemplateFieldReader.h"
#include "resfile/base/TypeCode.h"
#include "resfile/fuzz/MemoryResFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const size_t templateSize = data[0] < size - 2 ? data[0] : size - 2;
    const bool native = (data[1] & 0x80) != 0;
    const uint8_t* bytes = data + 2;
    MemoryResFile file;
    file.Add(TypeCode("TMPL"), 128, "TUNE fields", bytes, templateSize, false);
    file.Add(TypeCode("TUNE"), 128, "tuning", bytes + templateSize, size - 2 - templateSize, true);
    MacHandle* tmpl = FindTemplate(&file, TypeCode("TUNE"));
    MacHandle* resource = file.GetResource(TypeCode("TUNE"), 128, nullptr);
    if (tmpl != nullptr && resource != nullptr) {
        TemplateFieldReader reader(tmpl, resource, native ? 1 : 0);
        uint8_t name[256];
        int32_t value = 0;
        for (int32_t n = 0; n < 300 && reader.GetField(n, name, &value) != 0; ++n) {
        }
    }
    return 0;
}
