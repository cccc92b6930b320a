/*
 * Takes a snapshot of one open resource file for the browser's list. MakeResFileRecord gathers the
 * names, the class found by ResFileClassName's casts and the total from CountAllResources; later
 * changes to the file do not reach the record, which keeps only a plain pointer to it.
 */
#include "editor/browsers/ResFileRecord.h"

#include "editor/base/ResFileName.h"
#include "resfile/files/ChainResFile.h"
#include "resfile/files/FlatResFile.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/MultiResFile.h"
#include "resfile/files/NResFile.h"
#include "resfile/files/ResFile.h"
#include "resfile/files/ResolveResFile.h"
#include "resfile/files/SeqResFile.h"
#include "resfile/files/iResFile.h"

std::string ResFileClassName(iResFile* file) {
    // The most derived kinds first.
    if (dynamic_cast<NResFile*>(file) != nullptr)
        return "NResFile";
    if (dynamic_cast<ResFile*>(file) != nullptr)
        return "ResFile";
    if (dynamic_cast<ObjResFile*>(file) != nullptr)
        return "ObjResFile";
    if (dynamic_cast<SeqResFile*>(file) != nullptr)
        return "SeqResFile";
    if (dynamic_cast<ChainResFile*>(file) != nullptr)
        return "ChainResFile";
    if (dynamic_cast<FlatResFile*>(file) != nullptr)
        return "FlatResFile";
    if (dynamic_cast<IFFResFile*>(file) != nullptr)
        return "IFFResFile";
    if (dynamic_cast<MultiResFile*>(file) != nullptr)
        return "MultiResFile";
    if (dynamic_cast<ResolveResFile*>(file) != nullptr)
        return "ResolveResFile";
    return "iResFile";
}

int32_t CountAllResources(iResFile* file) {
    int32_t count = 0;
    const int16_t types = file->CountTypes();
    // Type indexes start at 1, so the loop includes `types` itself. Three types holding 4, 0 and 2
    // resources give 6.
    for (int16_t t = 1; t <= types; ++t)
        count += file->CountResources(file->GetIndType(t));
    return count;
}

ResFileRecord MakeResFileRecord(iResFile* file) {
    ResFileRecord record;
    record.file = file;
    record.name = ResFilePath(file);
    record.shortName = ResFileName(file);
    record.className = ResFileClassName(file);
    // Openness is tested first: a file that is not open reads "invalid" whatever IsWritable()
    // would say.
    record.mode = file->IsOpen() == 0 ? "invalid" : file->IsWritable() != 0 ? "writable" : "read-only";
    record.count = CountAllResources(file);
    return record;
}
