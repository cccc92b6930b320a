// Game paths to Linux paths: separators, drive letters, and letter case through cached listings.
#include "host/src/files/PathResolver.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "host/Files.h"
#include "host/SystemText.h"
#include "host/src/files/FileStamp.h"

namespace {

// The names in one folder, each under the name the game knows it by (host::GameText of the name on
// disk): exact spellings, and the first spelling (in byte order on disk) of each folded name, so that
// two names differing only in case resolve the same way every time; and the folder's stamp as it was
// read before the names, which any entry made, renamed or removed since changes.
//
// A component is so found by the name the game was given for it: a UTF-8 name on disk by its
// Windows-1252 spelling, a name written in the code page by an older program (not UTF-8) by its own
// bytes, and even a name with characters the code page lacks by the '?' the game sees in their place.
// Whatever a listing shows the game opens again. Two names on disk the game sees alike (the same name
// in UTF-8 and in the code page) resolve to the first in byte order; a name that exists nowhere is
// created as UTF-8.
struct Listing {
    std::unordered_map<std::string, std::string> exact;
    std::unordered_map<std::string, std::string> folded;
    host::files::FileStamp stamp;
    // False when the folder could not be read: its misses say nothing about what is in it.
    bool read = false;
};

std::string Fold(std::string text) {
    for (char& c : text) {
        c = host::files::FoldCase(c);
    }
    return text;
}

class PathCache {
public:
    // The on-disk spelling of the game's `name` in `folder`, or false when no entry matches. A miss reads the
    // folder again when it has changed since it was read, so entries made behind the host's back are
    // found too; a folder that has not changed is kept, however many names are missed in it (an
    // object folder's scan asks for several missing parts of every file). `known` tells whether a
    // miss is sure: the folder was read, so the name is not in it.
    bool Find(const std::string& folder, const std::string& name, std::string& found, bool& known) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = listings_.find(folder);
        bool fresh = false;
        if (it == listings_.end()) {
            it = Load(folder);
            fresh = true;
        }
        known = it->second.read;
        if (Search(it->second, name, found)) {
            return true;
        }
        if (fresh || Unchanged(folder, it->second)) {
            return false;
        }
        it = Load(folder);
        known = it->second.read;
        return Search(it->second, name, found);
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        listings_.clear();
    }

    void SetRoot(char letter, const std::string& root) {
        std::lock_guard<std::mutex> lock(mutex_);
        roots_[host::files::FoldCase(letter)] = root;
    }

    std::string Letters() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string letters = "c";
        for (const auto& [letter, root] : roots_) {
            if (letter != 'c' && letter >= 'a' && letter <= 'z') {
                letters.push_back(letter);
            }
        }
        std::sort(letters.begin(), letters.end());
        for (char& c : letters) {
            c = static_cast<char>(c - 'a' + 'A');
        }
        return letters;
    }

    std::string Root(char letter) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = roots_.find(host::files::FoldCase(letter));
        return it == roots_.end() ? std::string("/") : it->second;
    }

private:
    static constexpr size_t kMaxFolders = 512;

    static bool Search(const Listing& listing, const std::string& name, std::string& found) {
        if (const auto exact = listing.exact.find(name); exact != listing.exact.end()) {
            found = exact->second;
            return true;
        }
        auto it = listing.folded.find(Fold(name));
        if (it == listing.folded.end()) {
            return false;
        }
        found = it->second;
        return true;
    }

    static bool Unchanged(const std::string& folder, const Listing& listing) {
        host::files::FileStamp now;
        return host::files::ReadStamp(folder, now) && host::files::Unchanged(listing.stamp, now);
    }

    std::unordered_map<std::string, Listing>::iterator Load(const std::string& folder) {
        if (listings_.size() >= kMaxFolders) {
            listings_.clear();
        }
        Listing listing;
        host::files::ReadStamp(folder, listing.stamp);
        std::vector<std::string> names;
        if (DIR* dir = opendir(folder.c_str())) {
            listing.read = true;
            while (dirent* entry = readdir(dir)) {
                std::string name = entry->d_name;
                if (name != "." && name != "..") {
                    names.push_back(std::move(name));
                }
            }
            closedir(dir);
        }
        std::sort(names.begin(), names.end());
        for (std::string& name : names) {
            std::string game = host::GameText(name);
            listing.folded.emplace(Fold(game), name);
            listing.exact.emplace(std::move(game), std::move(name));
        }
        return listings_.insert_or_assign(folder, std::move(listing)).first;
    }

    std::mutex mutex_;
    std::unordered_map<std::string, Listing> listings_;
    std::map<char, std::string> roots_;
};

PathCache& Cache() {
    static PathCache* cache = new PathCache;  // never destroyed: files may be opened during exit
    return *cache;
}

std::string Join(const std::string& base, const std::string& name) {
    if (base.empty()) {
        return name;
    }
    return base.back() == '/' ? base + name : base + "/" + name;
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

char host::files::FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool host::files::EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

DWORD host::files::ErrorFromErrno(int error, bool creating) {
    switch (error) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return creating ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return ERROR_PATH_NOT_FOUND;
        case EEXIST:
            return ERROR_FILE_EXISTS;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        case EBUSY:
        case ETXTBSY:
            return ERROR_SHARING_VIOLATION;
        default:
            // EACCES, EPERM, EISDIR, EROFS and the rest: Windows answers these with "access denied".
            return ERROR_ACCESS_DENIED;
    }
}

BOOL host::files::FailFromErrno(bool creating) {
    SetLastError(ErrorFromErrno(errno, creating));
    return FALSE;
}

std::string host::ResolvePath(const char* gamePath) {
    bool missing = false;
    return files::ResolvePathNotingMissing(gamePath, missing);
}

namespace {

// A game path walked part by part: `looked` is the Linux path (its "." and empty parts dropped), `spelled`
// the path in the form it was given ("." and empty parts kept); in both each part that exists is spelled as
// on disk, and the rest, below the first missing part, in UTF-8.
struct WalkedPath {
    std::string looked;
    std::string spelled;
    bool knownMissing = false;
};

WalkedPath Walk(const std::string& gamePath) {
    WalkedPath walked;
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    PathCache& cache = Cache();
    size_t pos = 0;
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') {
        // "C:name" (relative to the drive's current folder on Windows) is taken from the root too.
        walked.looked = cache.Root(path[0]);
        walked.spelled = Join(walked.looked, "");
        pos = path.size() > 2 && path[2] == '/' ? 3 : 2;
    } else if (path[0] == '/') {
        walked.looked = walked.spelled = "/";
        pos = 1;
    }
    bool missing = false;
    for (bool first = true; pos <= path.size(); first = false) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string name = path.substr(pos, end - pos);
        pos = end + 1;
        if (!first) {
            walked.spelled += '/';
        }
        if (name.empty() || name == ".") {
            walked.spelled += name;
            continue;
        }
        if (name != ".." && !missing) {
            std::string found;
            bool known = false;
            if (cache.Find(walked.looked.empty() ? std::string(".") : walked.looked, name, found, known)) {
                name = found;
            } else {
                // Nothing below a missing component can exist: keep the rest as given, in UTF-8.
                missing = true;
                walked.knownMissing = known;
            }
        }
        if (missing && name != "..") {
            name = host::SystemText(name);
        }
        walked.looked = Join(walked.looked, name);
        walked.spelled += name;
    }
    if (walked.looked.empty()) {
        walked.looked.push_back('.');
    }
    if (path.back() == '/' && walked.looked.back() != '/') {
        walked.looked += '/';
    }
    return walked;
}

}  // namespace

std::string host::files::ResolvePathNotingMissing(const char* gamePath, bool& knownMissing) {
    knownMissing = false;
    if (gamePath == nullptr || *gamePath == '\0') {
        return {};
    }
    WalkedPath walked = Walk(gamePath);
    knownMissing = walked.knownMissing;
    return std::move(walked.looked);
}

std::string host::files::SpelledPath(const char* gamePath) {
    if (gamePath == nullptr || *gamePath == '\0') {
        return {};
    }
    return Walk(gamePath).spelled;
}

std::string host::files::DriveLetters() {
    return Cache().Letters();
}

void host::SetDriveRoot(char driveLetter, const std::string& root) {
    Cache().SetRoot(driveLetter, root);
}

void host::ForgetDirectoryListings() {
    Cache().Clear();
}

namespace {

bool MatchFrom(const char* pattern, const char* name) {
    for (;;) {
        if (*pattern == '\0') {
            return *name == '\0';
        }
        if (*pattern == '*') {
            while (*pattern == '*') {
                ++pattern;
            }
            if (*pattern == '\0') {
                return true;
            }
            for (const char* rest = name; *rest != '\0'; ++rest) {
                if (MatchFrom(pattern, rest)) {
                    return true;
                }
            }
            return false;
        }
        if (*name == '\0') {
            return false;
        }
        if (*pattern != '?' && host::files::FoldCase(*pattern) != host::files::FoldCase(*name)) {
            return false;
        }
        ++pattern;
        ++name;
    }
}

}  // namespace

bool host::MatchesWildcard(const char* pattern, const char* name) {
    if (MatchFrom(pattern, name)) {
        return true;
    }
    std::string text = pattern;
    const bool hasDot = std::string(name).find('.') != std::string::npos;
    // "name.*" also matches "name", and "*.*" everything: Windows reads a missing extension as an
    // empty one.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".*") == 0 && !hasDot) {
        return MatchFrom(text.substr(0, text.size() - 2).c_str(), name);
    }
    // "name." asks for the name without an extension.
    if (text.size() >= 2 && text.back() == '.' && !hasDot) {
        return MatchFrom(text.substr(0, text.size() - 1).c_str(), name);
    }
    return false;
}
