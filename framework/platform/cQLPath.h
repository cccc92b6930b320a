// A path on disk held whole and as its parts (drive, directory, name, extension); whichever form was
// changed last is the truth, and the other is rebuilt from it when next read.
//
// Nothing is ever cut to fit: a part longer than the split allows, or an absolute form longer than
// MAX_PATH, makes the operation fail and leaves the path as it was.
#pragma once

#include <cstdint>

#include "framework/core/cQLString.h"

class cQLPath {
public:
    // The longest directory, name or extension a split gives.
    static constexpr uint32_t kMaxPart = 255;

    explicit cQLPath(const cQLString& fullPath = cQLString()) : mFullPath(fullPath) {}

    // Joins first when the parts were changed.
    const cQLString& GetFullPath();
    // As GetFullPath, for the caller to change: the parts are rebuilt from it when next read.
    cQLString& EditFullPath();
    // Split first when the full path was changed. A path that cannot be split reads as empty parts.
    const cQLString& GetDrive();
    const cQLString& GetDirectory();
    const cQLString& GetName();
    const cQLString& GetExtension();
    // As the getters, for the caller to change: the full path is joined from the parts when next read.
    // A path that cannot be split keeps its full path, and a change made to its empty parts is dropped.
    cQLString& EditDrive();
    cQLString& EditDirectory();
    cQLString& EditName();
    cQLString& EditExtension();
    void SetFullPath(const cQLString& fullPath);
    // False when a part is longer than kMaxPart; the parts are then empty and the full path stays.
    bool Split();
    void SetParts(const cQLString& drive, const cQLString& directory, const cQLString& name,
                  const cQLString& extension);
    void Join();
    bool SetAbsolutePath(const cQLString& path);
    // The current drive and directory applied, "." and ".." resolved, `\` between the components.
    // False, with the path unchanged, when the result would be longer than MAX_PATH characters.
    bool MakeAbsolute();

    // The same without the checks whether the work is needed.
    bool SplitNow();
    void JoinNow();
    bool MakeAbsoluteNow();

private:
    // Splits when the parts are stale; true when they are valid afterwards.
    bool EnsureParts();
    cQLString& EditPart(cQLString& part);

    cQLString mFullPath;
    bool mFullPathValid = true;
    cQLString mDrive;
    cQLString mDirectory;
    cQLString mName;
    cQLString mExtension;
    bool mPartsValid = false;
};

// The folder of a path up to and including its last `\` that is not the final character (failing
// that, its last such `/`) and the name after it, so that a trailing separator stays with the name.
// Without either separator the folder is "\" and the name the whole path. An empty path leaves both
// outputs as they were.
void SplitFolderAndName(const cQLString& path, cQLString& folder, cQLString& name);
