#include "sim/object/DamagedTableReport.h"

#include <set>
#include <string>

#include "framework/platform/LoadProblem.h"
#include "resfile/files/iResFile.h"
#include "sim/object/ObjectDefinitionData.h"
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
}
