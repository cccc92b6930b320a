#include "sim/object/DamagedTableReport.h"

#include <algorithm>
#include <set>
#include <string>

#include "framework/platform/LoadProblem.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/SlotResource.h"
#include "sim/tree/TreeTable.h"

namespace {

// Definitions of one file (the parts of a multi-tile object) share its tables: each is said once.
void SayOnce(const std::string& text) {
    static std::set<std::string> said;
    if (said.insert(text).second)
        ReportLoadProblem(text);
}

std::string FileText(iResFile* file) {
    uint8_t name[256];
    name[0] = 0;
    (void)file->GetName(name);  // a file without a name is said as ""
    return "object file \"" + std::string(reinterpret_cast<const char*>(name + 1), name[0]) + "\"";
}

// The size of the resource when it is there and every byte of it is 0; else 0. No saved record is all
// zeros (its header carries its type), so such a one is a chunk wiped in place.
int32_t ZeroedSize(iResFile* file, uint32_t type, int16_t id) {
    MacHandle* handle = file->GetResource(type, id, nullptr);
    if (handle == nullptr)
        return 0;
    const int32_t size = GetHandleSize(handle);
    const bool zeroed = std::all_of(handle->data, handle->data + size, [](uint8_t b) { return b == 0; });
    (void)file->FreeResource(handle);  // only looked at
    return zeroed ? size : 0;
}

}  // namespace

void ReportDamagedObjectTables(iResFile* file, const ObjectDefinitionData& definition) {
    if (file == nullptr || !file->IsOpen())
        return;
    if (const int16_t id = definition.GetWord(ObjectDefinitionData::kTreeTableId); id != 0) {
        TreeTable table(kObjectTreeTableValues);
        (void)table.Load(file, id, 0);  // only its fault is wanted here
        if (!table.GetFault().empty())
            SayOnce(FileText(file) + ": its interaction table ('TTAB' " + std::to_string(id) + ") " + table.GetFault() +
                    "; the object offers no interactions");
    }
    if (const int16_t id = definition.GetWord(ObjectDefinitionData::kSlotsId); id != 0) {
        const std::string slots = FileText(file) + ": its slots ('SLOT' " + std::to_string(id) + ") ";
        const char* lost = "; the object has no slots to be used from, to hold things or to show balloons at";
        if (const int32_t size = ZeroedSize(file, TypeCode("SLOT"), id); size != 0)
            SayOnce(slots + "are zeroed (their " + std::to_string(size) + " bytes are all 0)" + lost);
        else if (!SlotResource(file, id).Load(id, nullptr, nullptr, nullptr))
            SayOnce(slots + "cannot be read" + lost);
    }
}
