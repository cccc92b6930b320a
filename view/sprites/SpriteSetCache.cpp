/*
 * Keeps a linked list of use-counted sprite sets, one record per distinct resource file, with the
 * newest at the head. Acquire raises the count of a matching record or adds one with a count of 1;
 * Release lowers it and deletes set and record together at zero. Each successful Acquire therefore
 * needs one Release. The object definitions reach the same list through a small forwarding
 * adapter.
 */
#include "view/sprites/SpriteSetCache.h"

#include "resfile/files/iResFile.h"
#include "view/sprites/SpriteSet.h"

namespace {

struct Record {
    int32_t uses;
    SpriteSet* set;
    Record* next;
};

Record* gFirstRecord = nullptr;

class CachedSpriteSets final : public ObjectSpriteSets {
public:
    SpriteSet* Acquire(iResFile* file) override { return SpriteSetCache::Acquire(file); }
    void Release(SpriteSet* set) override { SpriteSetCache::Release(set); }
};

}  // namespace

SpriteSet* SpriteSetCache::Acquire(iResFile* file) {
    if (file == nullptr) {
        return nullptr;
    }
    for (Record* record = gFirstRecord; record != nullptr; record = record->next) {
        iResFile* own = record->set->GetFile();
        // A second file object for the same file gets the existing set, which still borrows the
        // object of the first Acquire.
        if (own == file || (own != nullptr && own->IsSameFile(file) != 0)) {
            ++record->uses;
            return record->set;
        }
    }
    gFirstRecord = new Record{1, new SpriteSet(file, false), gFirstRecord};
    return gFirstRecord->set;
}

void SpriteSetCache::Release(SpriteSet* set) {
    // Walking the links instead of the records lets the head and a later record be unlinked in the
    // same way.
    for (Record** link = &gFirstRecord; *link != nullptr; link = &(*link)->next) {
        Record* record = *link;
        if (record->set == set) {
            if (--record->uses <= 0) {
                *link = record->next;
                delete record->set;
                delete record;
            }
            return;
        }
    }
}

// Ignores the use counts, so set pointers held elsewhere dangle afterwards.
void SpriteSetCache::Clear() {
    while (gFirstRecord != nullptr) {
        Record* next = gFirstRecord->next;
        delete gFirstRecord->set;
        delete gFirstRecord;
        gFirstRecord = next;
    }
}

int32_t SpriteSetCache::Count() {
    int32_t count = 0;
    for (const Record* record = gFirstRecord; record != nullptr; record = record->next) {
        ++count;
    }
    return count;
}

int32_t SpriteSetCache::GetUseCount(const SpriteSet* set) {
    for (const Record* record = gFirstRecord; record != nullptr; record = record->next) {
        if (record->set == set) {
            return record->uses;
        }
    }
    return 0;
}

ObjectSpriteSets& SpriteSetCache::ForObjectDefinitions() {
    static CachedSpriteSets sets;
    return sets;
}
