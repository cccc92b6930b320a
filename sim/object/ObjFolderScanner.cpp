/*
 * Turns the paths of a folder scan into object file loads and reports what cannot be loaded.
 * OnFile strips the extension, so the parts of one object share a base name, and loads that base
 * unless ObjectFileCache has it open; SkippedFolder reports folders whose names end like an object
 * file part.
 */
#include "sim/object/ObjFolderScanner.h"

#include "framework/platform/LoadProblem.h"
#include "host/RunReport.h"
#include "host/ShownName.h"
#include "resfile/files/ResFile.h"
#include "sim/house/ResFileProblem.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectFileCache.h"

#include <algorithm>
#include <cctype>
#include <string>

void ObjFolderScanner::OnFile(ConstPStr path) {
    std::string base(reinterpret_cast<const char*>(path + 1), path[0]);
    const size_t slash = base.find_last_of("/\\");
    const size_t dot = base.find_last_of('.');
    // Only a dot after the last separator starts an extension: "objects/chair.iff" becomes
    // "objects/chair", while "objects.old/chair" stays whole.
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
        host::ReportProblem("object file \"" + host::ShownName(problem.file) +
                            "\" could not be loaded: " + problem.reason);
    }
}

void ObjFolderScanner::SkippedFolder(ConstPStr path) {
    std::string folder(reinterpret_cast<const char*>(path + 1), path[0]);
    // This needs a path that ends in a separator; with it left on, no extension would match.
    folder.pop_back();  // the separator
    for (const SeqResKind* kind = ObjResFile::kKinds; kind->kind != 0; ++kind) {
        const std::string ending = kind->extension;
        // The length test comes first, so the subtraction below cannot step before the start of
        // the name.
        if (kind->kind == SeqResKind::kFolder || folder.size() <= ending.size() ||
            !std::equal(ending.begin(), ending.end(), folder.end() - static_cast<std::ptrdiff_t>(ending.size()),
                        [](char a, char b) {
                            return std::tolower(static_cast<unsigned char>(a)) ==
                                   std::tolower(static_cast<unsigned char>(b));
                        })) {
            continue;
        }
        ReportLoadProblem("object file \"" + host::ShownName(folder) +
                          "\" could not be loaded: the path is a folder, not a file");
        return;
    }
}
