// Directory searches: FindFirstFileA takes a snapshot of the matching entries; FindNextFileA hands
// them out one by one.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/Files.h"
#include "host/SystemText.h"
#include "host/src/files/PathResolver.h"

namespace {

// The state behind a search handle. The whole result is gathered before the first entry is handed
// out, so entries made or removed later do not disturb a running search.
class FindObject : public host::KernelObject {
public:
    std::vector<WIN32_FIND_DATAA> entries;
    // Index of the entry FindNextFileA gives out next; equal to entries.size() once the search is
    // used up.
    size_t next = 0;
};

// Unix time 0 gives 116444736000000000 ticks, split into high 0x019DB1DE and low 0xD53E8000. A
// negative tv_sec wraps in the cast and wraps back in the sum, so times from 1601 to 1970 come out
// right too.
FILETIME ToFileTime(const timespec& time) {
    // 100 ns steps since 1601-01-01, the Windows epoch (11644473600 s before the Unix one).
    const uint64_t ticks = (static_cast<uint64_t>(time.tv_sec) + 11644473600ull) * 10000000ull +
                           static_cast<uint64_t>(time.tv_nsec) / 100u;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

WIN32_FIND_DATAA Describe(const std::string& name, const struct stat& info) {
    WIN32_FIND_DATAA data{};
    if (S_ISDIR(info.st_mode)) {
        data.dwFileAttributes |= FILE_ATTRIBUTE_DIRECTORY;
    }
    // Only the owner's write bit counts, whoever runs the process: mode 0444 is read-only, 0644 is
    // not.
    if ((info.st_mode & S_IWUSR) == 0) {
        data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    }
    if (name.size() > 0 && name[0] == '.' && name != "." && name != "..") {
        data.dwFileAttributes |= FILE_ATTRIBUTE_HIDDEN;
    }
    // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it is set when no other attribute
    // applied.
    if (data.dwFileAttributes == 0) {
        data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    }
    // struct stat has no creation time; the time of the last inode change stands in for it.
    data.ftCreationTime = ToFileTime(info.st_ctim);
    data.ftLastAccessTime = ToFileTime(info.st_atim);
    data.ftLastWriteTime = ToFileTime(info.st_mtim);
    // Folders report size 0. A file of 5368709120 bytes (5 GiB) gives high 1 and low 1073741824.
    const auto size = S_ISDIR(info.st_mode) ? 0u : static_cast<uint64_t>(info.st_size);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    // At most MAX_PATH - 1 bytes are copied into the zeroed struct, so a longer name is cut and
    // still ends in a null.
    std::strncpy(data.cFileName, name.c_str(), MAX_PATH - 1);
    return data;
}

// "." and ".." first, then the rest without regard to case, as NTFS lists them.
bool ListsBefore(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
    auto rank = [](const char* name) { return std::strcmp(name, ".") == 0 ? 0 : std::strcmp(name, "..") == 0 ? 1 : 2; };
    if (rank(a.cFileName) != rank(b.cFileName)) {
        return rank(a.cFileName) < rank(b.cFileName);
    }
    // Stops at the first byte that differs after folding, or at the common end. Names equal but
    // for case are then ordered by their exact bytes ("README" before "readme"), which keeps the
    // order the same every time.
    for (size_t i = 0;; ++i) {
        const char x = host::files::FoldCase(a.cFileName[i]);
        const char y = host::files::FoldCase(b.cFileName[i]);
        if (x != y || x == '\0') {
            return x != y ? static_cast<unsigned char>(x) < static_cast<unsigned char>(y)
                          : std::strcmp(a.cFileName, b.cFileName) < 0;
        }
    }
}

}  // namespace

// Splits the request at its last separator and resolves only the folder part: "Data\*.txt" lists
// "Data/" with the pattern "*.txt". A null name counts as an empty one.
HANDLE FindFirstFileA(const char* fileName, WIN32_FIND_DATAA* findData) {
    std::string request = fileName == nullptr ? std::string() : std::string(fileName);
    std::replace(request.begin(), request.end(), '\\', '/');
    const size_t slash = request.find_last_of('/');
    // "C:*.txt": the pattern follows the drive directly.
    const bool driveOnly = slash == std::string::npos && request.size() >= 2 && request[1] == ':';
    const std::string pattern = slash != std::string::npos ? request.substr(slash + 1)
                                : driveOnly                ? request.substr(2)
                                                           : request;
    // Reached by an empty request and by one that ends in a separator, such as "Data\".
    if (pattern.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::string folder;
    bool knownMissing = false;
    // The separator stays with the folder: for "\*.txt" that leaves "/", the root, where an empty
    // string would mean the current folder.
    if (slash != std::string::npos) {
        folder = host::files::ResolvePathNotingMissing(request.substr(0, slash + 1).c_str(), knownMissing);
    } else if (driveOnly) {
        folder = host::files::ResolvePathNotingMissing(request.substr(0, 2).c_str(), knownMissing);
    }
    std::string listed = folder.empty() ? std::string(".") : folder;
    // A folder missing from its parent's kept listing is not looked for on the disk.
    DIR* dir = knownMissing ? nullptr : opendir(listed.c_str());
    if (dir == nullptr) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (!listed.empty() && listed.back() != '/') {
        listed += '/';
    }
    auto* search = new FindObject;
    while (dirent* entry = readdir(dir)) {
        // Matched and reported by the name the game knows it by; looked at by its name on disk.
        const std::string name = host::GameText(entry->d_name);
        if (!host::MatchesWildcard(pattern.c_str(), name.c_str())) {
            continue;
        }
        // lstat also fails for an entry removed since readdir named it; that entry is left out as
        // well.
        struct stat info;
        // Links are skipped (lstat), so no walk can run in a circle.
        if (lstat((listed + entry->d_name).c_str(), &info) != 0 || S_ISLNK(info.st_mode)) {
            continue;
        }
        search->entries.push_back(Describe(name, info));
    }
    closedir(dir);
    // The object has no handle yet, so it is deleted directly.
    if (search->entries.empty()) {
        delete search;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::sort(search->entries.begin(), search->entries.end(), ListsBefore);
    *findData = search->entries[0];
    search->next = 1;
    // From here the handle table owns the search, and closing the handle deletes it.
    return host::MakeHandle(search);
}

BOOL FindNextFileA(HANDLE findFile, WIN32_FIND_DATAA* findData) {
    auto* search = host::LookUpHandleAs<FindObject>(findFile);
    if (search == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (search->next >= search->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *findData = search->entries[search->next++];
    return TRUE;
}

// A handle that does not look up as a FindObject is refused and left open.
BOOL FindClose(HANDLE findFile) {
    if (host::LookUpHandleAs<FindObject>(findFile) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(findFile);
}
