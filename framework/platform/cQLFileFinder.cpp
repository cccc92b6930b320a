/*
 * Turns host directory searches into lists. Search gathers the raw matches, Collect filters them
 * by kind and supplies missing dot folders, and then Scan stores entries in the finder while
 * ScanInto hands names to the caller. FindRecursive builds on ScanInto, changing the finder's
 * folder and pattern as it descends, so it holds the object's lock. Entries point back to their
 * finder and must not outlive it.
 */
#include "framework/platform/cQLFileFinder.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "host/Files.h"

namespace {

constexpr char kEverything[] = "*.*";

// How deep the walks of FindRecursive are, over all finders.
std::atomic<int32_t> gFindDepth{0};

uint32_t DriveKind(UINT type) {
    switch (type) {
        case DRIVE_FIXED:
            return kDriveFixed;
        case DRIVE_REMOVABLE:
            return kDriveRemovable;
        case DRIVE_CDROM:
            return kDriveCDROM;
        case DRIVE_RAMDISK:
            return kDriveRAMDisk;
        default:
            return kDriveOther;
    }
}

}  // namespace

uint32_t FileFinderEntry::GetBaseName(cQLString& out) const {
    // "a.tar.gz" gives "a.tar", and ".profile" stays whole.
    const size_t dot = mName.find_last_of('.');
    out = dot == std::string::npos || dot == 0 ? mName : cQLString(mName.substr(0, dot));
    return out.GetLength();
}

uint32_t FileFinderEntry::GetExtension(cQLString& out) const {
    // Unlike the base name, a leading dot counts here: ".profile" gives "profile".
    const size_t dot = mName.find_last_of('.');
    out = dot == std::string::npos ? cQLString() : cQLString(mName.substr(dot + 1));
    return out.GetLength();
}

uint32_t FileFinderEntry::GetFullPath(cQLString& out) const {
    // The folder is read now, not at scan time: after SetFolder without a rescan, old entries are
    // joined to the new folder.
    out = mOwner != nullptr ? cQLString(mOwner->GetFolder() + mName) : mName;
    return out.GetLength();
}

cQLFileFinder::cQLFileFinder(const cQLString& folder, bool scanNow, bool includeDotDot, bool includeDot)
    : mFolder(NormalizeFolder(folder)), mPattern(kEverything), mIncludeDotDot(includeDotDot), mIncludeDot(includeDot) {
    if (scanNow)
        Scan();
}

cQLString cQLFileFinder::NormalizeFolder(const cQLString& folder) {
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/')
        return folder;
    return cQLString(folder + "\\");
}

bool cQLFileFinder::SetFolder(const cQLString& folder, bool rescan) {
    mFolder = NormalizeFolder(folder);
    // The scan's result is not passed on; after a failed scan the entry list is empty.
    if (rescan)
        Scan();
    return true;
}

bool cQLFileFinder::SetPattern(const cQLString& pattern, bool rescan) {
    mPattern = pattern.empty() ? cQLString(kEverything) : pattern;
    return rescan ? Scan() : true;
}

// Counts the index down along the list, so 2 gives the third entry. The pointer holds only until
// the next Scan, which clears the list.
const FileFinderEntry* cQLFileFinder::GetEntry(uint32_t index) const {
    for (const FileFinderEntry& entry : mEntries) {
        if (index-- == 0)
            return &entry;
    }
    return nullptr;
}

bool cQLFileFinder::HasEntry(const cQLString& name) const {
    for (const FileFinderEntry& entry : mEntries) {
        if (entry.GetName() == name)
            return true;
    }
    return false;
}

bool cQLFileFinder::Search(std::list<Match>& matches) const {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((mFolder + mPattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    // FindFirstFileA has already delivered the first match, so it is stored before the next is
    // asked for.
    do {
        matches.push_back(Match{cQLString(found.cFileName), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileA(search, &found) != 0);
    FindClose(search);
    return true;
}

// The result tells whether the search matched at all, not whether a wanted kind did: a folder
// holding only "." and ".." gives true with nothing found when only files are asked for.
bool cQLFileFinder::Collect(uint32_t flags, std::list<Match>& filledIn, std::list<Match>& found) const {
    std::list<Match> matches;
    if (!Search(matches))
        return false;
    bool sawDot = false;
    bool sawDotDot = false;
    for (Match& match : matches) {
        uint32_t kind = kScanFiles;
        if (match.folder && match.name == ".") {
            // Noted even when the flags leave "." out, since it records what the host reported,
            // not what is listed.
            sawDot = true;
            kind = kScanDot;
        } else if (match.folder && match.name == "..") {
            sawDotDot = true;
            kind = kScanDotDot;
        } else if (match.folder) {
            kind = kScanFolders;
        }
        if ((flags & kind) != 0)
            found.push_back(std::move(match));
    }
    // A folder without "." and ".." of its own (a drive root on Windows) still lists them for "*.*".
    // The host reports both in every folder, drive roots included, so on Linux they are always seen.
    if (mPattern == kEverything) {
        if ((flags & kScanDot) != 0 && !sawDot)
            filledIn.push_back(Match{cQLString("."), true});
        if ((flags & kScanDotDot) != 0 && !sawDotDot)
            filledIn.push_back(Match{cQLString(".."), true});
    }
    return true;
}

bool cQLFileFinder::Scan() {
    // Emptied before the search, so a failed scan leaves no entries of the previous folder.
    mEntries.clear();
    std::list<Match> filledIn;
    std::list<Match> found;
    const uint32_t flags =
        kScanFolders | kScanFiles | (mIncludeDot ? kScanDot : 0) | (mIncludeDotDot ? kScanDotDot : 0);
    if (!Collect(flags, filledIn, found))
        return false;
    // Puts the filled-in names ahead of the host's matches, moving the list nodes without copying.
    filledIn.splice(filledIn.end(), found);
    for (const Match& match : filledIn)
        mEntries.emplace_back(this, match.name, match.folder ? kFileFinderFolder : kFileFinderFile);
    return true;
}

bool cQLFileFinder::ScanInto(std::list<cQLString>& names, uint32_t flags) {
    std::list<Match> filledIn;
    std::list<Match> found;
    if (!Collect(flags, filledIn, found))
        return false;
    // Stays on the caller's old first name, so each insertion lands just before it and keeps its
    // order: a list holding "x" becomes ".", "..", "x", then the matches.
    auto front = names.begin();
    for (const Match& match : filledIn)
        names.insert(front, match.name);
    for (const Match& match : found)
        names.push_back(match.name);
    return true;
}

bool cQLFileFinder::FindRecursive(const cQLString& folder, std::list<cQLString>& paths, bool includeTopLevelFiles) {
    // Each level of the recursion locks again on the same thread, so the lock has to be
    // re-entrant.
    cQLLock lock(this);
    const int32_t depth = ++gFindDepth;
    SetFolder(folder, true);
    // A copy, because the recursive calls below overwrite mFolder.
    const cQLString base = mFolder;
    // A walk started while no other runs has depth 1 in the named folder, whose files are listed
    // only on request; deeper folders list theirs regardless.
    if (includeTopLevelFiles || depth > 1) {
        std::list<cQLString> files;
        ScanInto(files, kScanFiles);
        for (const cQLString& name : files)
            paths.push_back(cQLString(base + name));
    }
    // With a pattern such as "*.txt" a sub-folder "docs" would not match, so folders are sought
    // with "*.*". The pattern must be back before the recursion, which needs it for the files.
    const cQLString pattern = mPattern;
    mPattern = kEverything;
    std::list<cQLString> folders;
    ScanInto(folders, kScanFolders);
    mPattern = pattern;
    bool complete = true;
    // At depth 32 sub-folders are left out and the result turns false. That passes up through
    // every level, but the remaining sibling folders are still walked.
    if (!folders.empty() && depth >= kMaxDepth) {
        complete = false;
    } else {
        for (const cQLString& name : folders) {
            if (!FindRecursive(cQLString(base + name + "\\"), paths, includeTopLevelFiles))
                complete = false;
        }
    }
    --gFindDepth;
    return complete;
}

bool FindAnyFile(const cQLString& pattern) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

bool GetDriveList(std::list<cQLString>& roots, std::list<uint32_t>& kinds) {
    roots.clear();
    kinds.clear();
    const DWORD length = GetLogicalDriveStringsA(0, nullptr);
    if (length == 0)
        return false;
    // The roots arrive as consecutive null-terminated strings closed by an empty one. The two
    // extra zero bytes make sure that the loop below finds that end.
    std::vector<char> buffer(length + 2, '\0');
    if (GetLogicalDriveStringsA(static_cast<DWORD>(buffer.size()), buffer.data()) == 0)
        return false;
    // Steps over the text and its null: "c:\" is three characters, so the next root begins four
    // further on.
    for (const char* root = buffer.data(); *root != '\0'; root += std::strlen(root) + 1) {
        std::string name = root;
        if (name[0] >= 'A' && name[0] <= 'Z')
            name[0] = static_cast<char>(name[0] - 'A' + 'a');
        roots.push_back(cQLString(name));
        kinds.push_back(DriveKind(GetDriveTypeA(name.c_str())));
    }
    return true;
}
