// A walker over the files of a folder tree: each file goes to FoundFile, each sub-folder (when asked
// to recurse) back through the virtual Scan, so that a derived scanner can skip folders.
#pragma once

#include "resfile/base/MacHandle.h"
#include "resfile/base/PString.h"
#include "resfile/files/ResErrors.h"

#include <cstdint>

class FolderScanner {
public:
    // Folders nested deeper than this below the first are not entered.
    static constexpr int32_t kMaxDepth = 32;

    FolderScanner() = default;
    virtual ~FolderScanner() = default;

    // The folder path ends with a separator. 0, or -1 when the folder cannot be listed or an entry's
    // path would not fit in 255 characters (that entry is skipped, the others are still reported).
    // Symbolic links are not followed: the host's listings never report them.
    [[nodiscard]] virtual OSErr Scan(ConstPStr folder, int16_t recurse);
    virtual void FoundFile(ConstPStr path) = 0;
    // A sub-folder a scan without recursion passes over (path ends with a separator): a scanner whose
    // files may have been replaced by folders can say so.
    virtual void SkippedFolder(ConstPStr path) {}
    // -1 for a path longer than 255 characters.
    [[nodiscard]] OSErr Scan(const char* folder, int16_t recurse);

private:
    int32_t depth_ = 0;
};
