#include "sim/object/ObjFolderScanner.h"

#include "host/RunReport.h"
#include "resfile/files/ResFile.h"
#include "sim/house/ResFileProblem.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectFileCache.h"

#include <string>

void ObjFolderScanner::OnFile(ConstPStr path) {
    std::string base(reinterpret_cast<const char*>(path + 1), path[0]);
    const size_t slash = base.find_last_of("/\\");
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        base.erase(dot);
    }
    // One object file has several parts on disk; the first part met loads it, the others find it open.
    if (ObjectFileCache::FindOpen(base.c_str()) != nullptr) {
        return;
    }
    if (LoadObjectFile(base.c_str()) != 0) {
        // The object is missing from the plot; its author must hear which file and why.
        const ResFileProblem problem = ChainProblem(base, ObjResFile::kKinds);
        host::ReportProblem("object file \"" + problem.file + "\" could not be loaded: " + problem.reason);
    }
}
