/*
 * Keeps a linked list of sprite sets threaded through the sets themselves, and shares one set
 * among callers that pass the same file pointer. Each Acquire needs one matching Release; the last
 * one unlinks and deletes the set. After Clear, pointers obtained earlier must be neither used nor
 * released.
 */
#include "view/SpriteSetCache.h"

#include "view/SpriteSet.h"

namespace {

SpriteSet* gFirstSet = nullptr;

// Has no state of its own: it forwards to the static functions, so both routes share one list and
// one count.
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
    for (SpriteSet* set = gFirstSet; set != nullptr; set = set->next_) {
        if (set->file_ == file) {
            ++set->references_;
            return set;
        }
    }
    auto* set = new SpriteSet(file);
    set->references_ = 1;
    set->next_ = gFirstSet;
    gFirstSet = set;
    return set;
}

void SpriteSetCache::Release(SpriteSet* set) {
    if (set == nullptr || --set->references_ > 0) {
        return;
    }
    // Walking the links rather than the sets lets the first set be unlinked like any other.
    for (SpriteSet** link = &gFirstSet; *link != nullptr; link = &(*link)->next_) {
        if (*link == set) {
            *link = set->next_;
            break;
        }
    }
    delete set;
}

void SpriteSetCache::Clear() {
    while (gFirstSet != nullptr) {
        // Read before the delete, because the link lives inside the set.
        SpriteSet* next = gFirstSet->next_;
        delete gFirstSet;
        gFirstSet = next;
    }
}

int32_t SpriteSetCache::Count() {
    int32_t count = 0;
    for (SpriteSet* set = gFirstSet; set != nullptr; set = set->next_) {
        ++count;
    }
    return count;
}

ObjectSpriteSets& SpriteSetCache::ForObjectDefinitions() {
    static CachedSpriteSets sets;
    return sets;
}
