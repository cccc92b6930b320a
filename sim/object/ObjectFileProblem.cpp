/*
 * Builds the wording for faults in object files, drops repeats of a text already reported, and
 * recognises resources that hold nothing but zero bytes.
 */
#include "sim/object/ObjectFileProblem.h"

#include <algorithm>
#include <set>

#include "framework/platform/LoadProblem.h"
#include "host/ShownName.h"
#include "resfile/base/MacHandle.h"
#include "resfile/files/iResFile.h"

std::string ObjectFileText(iResFile* file) {
    uint8_t name[256];
    name[0] = 0;
    if (file != nullptr)
        (void)file->GetName(name);
    return "object file \"" + host::ShownName(std::string(reinterpret_cast<const char*>(name + 1), name[0])) + "\"";
}

void SayObjectFileProblemOnce(const std::string& text) {
    static std::set<std::string> said;
    if (said.insert(text).second)
        ReportLoadProblem(text);
}

// A resource of exactly `emptySize` bytes or fewer gives 0, since a whole one may rightly be all 0
// at that length.
int32_t ZeroedSize(const MacHandle* handle, int32_t emptySize) {
    if (handle == nullptr)
        return 0;
    const int32_t size = GetHandleSize(handle);
    const bool zeroed =
        size > emptySize && std::all_of(handle->data, handle->data + size, [](uint8_t b) { return b == 0; });
    return zeroed ? size : 0;
}
