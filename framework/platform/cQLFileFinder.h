// Directory scans over a folder and a wildcard pattern (Windows rules: "*.*" matches every name, "*."
// the names without a dot, letters in any case), also through every sub-folder; and the drive list.
#pragma once

#include <cstdint>
#include <list>

#include "framework/core/cQLCriticalSection.h"
#include "framework/core/cQLString.h"

class cQLFileFinder;

// Entry kinds.
constexpr uint32_t kFileFinderFolder = 4;
constexpr uint32_t kFileFinderFile = 8;

// What cQLFileFinder::ScanInto lists.
constexpr uint32_t kScanDot = 1;
constexpr uint32_t kScanDotDot = 2;
constexpr uint32_t kScanFolders = 4;  // other than "." and ".."
constexpr uint32_t kScanFiles = 8;

// Drive kinds of GetDriveList.
constexpr uint32_t kDriveOther = 0;  // remote, unknown or without a root
constexpr uint32_t kDriveFixed = 1;
constexpr uint32_t kDriveRemovable = 2;
constexpr uint32_t kDriveCDROM = 3;
constexpr uint32_t kDriveRAMDisk = 4;

class FileFinderEntry {
public:
    FileFinderEntry(const cQLFileFinder* owner, const cQLString& name, uint32_t kind)
        : mOwner(owner), mName(name), mKind(kind) {}

    const cQLString& GetName() const { return mName; }
    uint32_t GetKind() const { return mKind; }
    // The name up to its last dot; the whole name when it has none, or when its only dot leads it.
    // Returns the length.
    uint32_t GetBaseName(cQLString& out) const;
    // The text after the last dot, empty without a dot. Returns the length.
    uint32_t GetExtension(cQLString& out) const;
    // The owner's folder and the name (the name alone without an owner). Returns the length.
    uint32_t GetFullPath(cQLString& out) const;

private:
    const cQLFileFinder* mOwner;
    cQLString mName;
    uint32_t mKind;
};

class cQLFileFinder : public cQLCriticalSection {
public:
    // Folders below one walk of FindRecursive, the first included: deeper ones are not entered.
    static constexpr int32_t kMaxDepth = 32;

    explicit cQLFileFinder(const cQLString& folder = cQLString(), bool scanNow = false, bool includeDotDot = false,
                           bool includeDot = false);

    // The folder gets a `\` unless it is empty or ends with a separator. True.
    bool SetFolder(const cQLString& folder, bool rescan);
    // An empty pattern is "*.*". The scan's result when rescanning, else true.
    bool SetPattern(const cQLString& pattern, bool rescan);
    const cQLString& GetFolder() const { return mFolder; }
    const cQLString& GetPattern() const { return mPattern; }

    // Lists the matches in the folder (folders "." and ".." only when asked for): false, with no
    // entries, when nothing matches or the folder is missing. With "*.*", a folder that reports no "."
    // or ".." (a drive root on Windows) still lists the ones asked for, "." first.
    bool Scan();
    uint32_t GetEntryCount() const { return static_cast<uint32_t>(mEntries.size()); }
    // Null when the index is not below the count.
    const FileFinderEntry* GetEntry(uint32_t index) const;
    bool HasEntry(const cQLString& name) const;
    // As Scan, appending the names of the kinds in `flags` (kScan...) to the caller's list; the "." and
    // ".." that "*.*" adds go to its front.
    bool ScanInto(std::list<cQLString>& names, uint32_t flags);
    // Appends the path of every file matching the pattern below the folder, through every sub-folder
    // (whatever the pattern), and in the folder itself only when asked. Symbolic links are never
    // followed: the host's searches do not report them. False when folders nested deeper than
    // kMaxDepth were left out; the files above them are listed all the same. Afterwards the finder's
    // folder and entries are those of the last folder visited.
    bool FindRecursive(const cQLString& folder, std::list<cQLString>& paths, bool includeTopLevelFiles);

    static cQLString NormalizeFolder(const cQLString& folder);

private:
    struct Match {
        cQLString name;
        bool folder;
    };
    // The matches of folder + pattern in the host's order; false when there are none.
    bool Search(std::list<Match>& matches) const;
    // The matches of the kinds in `flags`, and apart from them the "." and ".." that "*.*" fills in.
    bool Collect(uint32_t flags, std::list<Match>& filledIn, std::list<Match>& found) const;

    std::list<FileFinderEntry> mEntries;
    cQLString mFolder;
    cQLString mPattern;
    bool mIncludeDotDot;
    bool mIncludeDot;
};

// True when a search for the path or pattern finds anything.
bool FindAnyFile(const cQLString& pattern);
// The drive roots ("c:\", the letter in lower case) and their kinds (kDrive...), in the system's
// order; both lists are emptied first. False when the system reports no drives.
bool GetDriveList(std::list<cQLString>& roots, std::list<uint32_t>& kinds);
