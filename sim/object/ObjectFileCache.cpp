#include "sim/object/ObjectFileCache.h"

#include "resfile/base/PString.h"
#include "resfile/files/ResFile.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct CacheEntry {
    int32_t references;
    std::string key;
};

// The entries by file, and the files by path: a scan of thousands of object files looks each path up
// without walking every file already open.
struct CacheState {
    std::unordered_map<iResFile*, CacheEntry> entries;
    // Newest last; usually one, but a file that did not open keeps its entry until released.
    std::unordered_map<std::string, std::vector<iResFile*>> byKey;
};

CacheState& State() {
    static CacheState* state = new CacheState;  // never destroyed: files may be released during exit
    return *state;
}

// Two paths name one file when their first 255 characters match without regard to case, as the game's
// Pascal-string comparison takes them.
std::string KeyOf(const char* path) {
    std::string key(path, strnlen(path, 255));
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

iResFile* NewestOpen(const std::string& key) {
    CacheState& state = State();
    auto it = state.byKey.find(key);
    if (it == state.byKey.end()) {
        return nullptr;
    }
    for (auto file = it->second.rbegin(); file != it->second.rend(); ++file) {
        if ((*file)->IsOpen() != 0) {
            return *file;
        }
    }
    return nullptr;
}

}  // namespace

iResFile* ObjectFileCache::Open(const char* path) {
    CacheState& state = State();
    std::string key = KeyOf(path);
    if (iResFile* open = NewestOpen(key)) {
        ++state.entries.at(open).references;
        return open;
    }
    auto* file = new ObjResFile();
    uint8_t name[256];
    CopyCStrToPStr255(path, name);
    (void)file->OpenPath(name);  // callers ask IsOpen
    state.byKey[key].push_back(file);
    state.entries.emplace(file, CacheEntry{1, std::move(key)});
    return file;
}

iResFile* ObjectFileCache::FindOpen(const char* path) {
    return NewestOpen(KeyOf(path));
}

void ObjectFileCache::Release(iResFile* file) {
    CacheState& state = State();
    auto it = state.entries.find(file);
    if (it == state.entries.end() || --it->second.references > 0) {
        return;
    }
    auto files = state.byKey.find(it->second.key);
    if (files != state.byKey.end()) {
        std::erase(files->second, file);
        if (files->second.empty()) {
            state.byKey.erase(files);
        }
    }
    state.entries.erase(it);
    if (file->IsOpen() != 0) {
        (void)file->Close();  // the last user is gone; there is no one to tell
    }
    delete file;
}

void ObjectFileCache::Clear() {
    State().entries.clear();
    State().byKey.clear();
}

int32_t ObjectFileCache::Count() {
    return static_cast<int32_t>(State().entries.size());
}

int32_t ObjectFileCache::ReferenceCount(iResFile* file) {
    auto it = State().entries.find(file);
    return it == State().entries.end() ? 0 : it->second.references;
}
