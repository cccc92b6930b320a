#include "sim/object/ObjectFileCache.h"

#include "resfile/PString.h"
#include "resfile/ResFile.h"

#include <string>

namespace {

struct CacheEntry {
    int32_t references;
    iResFile* file;
    std::string path;
    CacheEntry* next;
};

CacheEntry* gFirstEntry = nullptr;

bool SamePath(const std::string& a, const char* b) {
    uint8_t pa[256];
    uint8_t pb[256];
    CopyCStrToPStr255(a.c_str(), pa);
    CopyCStrToPStr255(b, pb);
    return PStrCompareNoCase(pa, pb) == 0;
}

}  // namespace

iResFile* ObjectFileCache::Open(const char* path) {
    for (CacheEntry* entry = gFirstEntry; entry != nullptr; entry = entry->next) {
        if (entry->file->IsOpen() != 0 && SamePath(entry->path, path)) {
            ++entry->references;
            return entry->file;
        }
    }
    auto* file = new ObjResFile();
    uint8_t name[256];
    CopyCStrToPStr255(path, name);
    (void)file->OpenPath(name);  // callers ask IsOpen
    gFirstEntry = new CacheEntry{1, file, path, gFirstEntry};
    return file;
}

iResFile* ObjectFileCache::FindOpen(const char* path) {
    for (CacheEntry* entry = gFirstEntry; entry != nullptr; entry = entry->next) {
        if (entry->file->IsOpen() != 0 && SamePath(entry->path, path)) {
            return entry->file;
        }
    }
    return nullptr;
}

void ObjectFileCache::Release(iResFile* file) {
    for (CacheEntry** link = &gFirstEntry; *link != nullptr; link = &(*link)->next) {
        CacheEntry* entry = *link;
        if (entry->file != file) {
            continue;
        }
        if (--entry->references <= 0) {
            *link = entry->next;
            if (entry->file->IsOpen() != 0) {
                (void)entry->file->Close();  // the last user is gone; there is no one to tell
            }
            delete entry->file;
            delete entry;
        }
        return;
    }
}

void ObjectFileCache::Clear() {
    while (gFirstEntry != nullptr) {
        CacheEntry* next = gFirstEntry->next;
        delete gFirstEntry;
        gFirstEntry = next;
    }
}

int32_t ObjectFileCache::Count() {
    int32_t count = 0;
    for (CacheEntry* entry = gFirstEntry; entry != nullptr; entry = entry->next) {
        ++count;
    }
    return count;
}

int32_t ObjectFileCache::ReferenceCount(iResFile* file) {
    for (CacheEntry* entry = gFirstEntry; entry != nullptr; entry = entry->next) {
        if (entry->file == file) {
            return entry->references;
        }
    }
    return 0;
}
