/*
 * Merges one string set from up to three behaviour files into lower-cased copies that the table
 * owns. Load rebuilds the table from scratch: it first reads the sets into local objects to learn
 * the longest count, then fills the slots that are still empty, file by file. GetName returns
 * pointers into those copies, so they die with the next Load or with the table.
 */
#include "sim/tree/AnimationNameTable.h"

#include "resfile/base/StringSet.h"
#include "sim/tree/Behavior.h"

#include <cstring>
#include <utility>

AnimationNameTable::AnimationNameTable() : stringSetId_(0) {}

AnimationNameTable::~AnimationNameTable() = default;

void AnimationNameTable::FreeNames() {
    names_.clear();
}

void AnimationNameTable::Load(Behavior* behavior, int16_t stringSetId) {
    // The id is stored and the old contents dropped before the null check, so a null behaviour
    // leaves an empty table that still reports the id asked for.
    stringSetId_ = stringSetId;
    FreeNames();
    damage_.clear();
    damagedFile_ = nullptr;
    if (behavior == nullptr) {
        return;
    }
    // Private, semi-global, then global: an earlier file's name is never replaced by a later one.
    static const int16_t kScopeFirstIds[3] = {kFirstPrivateTreeId, kFirstSemiGlobalTreeId, kFirstGlobalTreeId};
    StringSet sets[3];
    bool loaded[3] = {false, false, false};
    int32_t count = 0;
    for (int i = 0; i < 3; ++i) {
        iResFile* file = behavior->GetFileOfTree(kScopeFirstIds[i]);
        if (file == nullptr) {
            continue;
        }
        // The semi-global id falls back to the private file in a plain Behavior: read each file once.
        bool seen = false;
        for (int j = 0; j < i; ++j) {
            seen = seen || (loaded[j] && behavior->GetFileOfTree(kScopeFirstIds[j]) == file);
        }
        if (seen || sets[i].Load(file, stringSetId) != 0) {
            continue;
        }
        loaded[i] = true;
        if (!sets[i].GetDamage().empty() && damage_.empty()) {
            damage_ = sets[i].GetDamage();
            damagedFile_ = file;
        }
        // The longest set decides the size: sets of 3, 0 and 5 strings give 5 slots, of which the
        // first file can fill slots 0 to 2.
        if (sets[i].Count() > count) {
            count = sets[i].Count();
        }
    }
    if (count == 0) {
        return;
    }
    names_.resize(static_cast<size_t>(count));
    for (int i = 0; i < 3; ++i) {
        if (!loaded[i]) {
            continue;
        }
        for (int32_t slot = 0; slot < count && slot < sets[i].Count(); ++slot) {
            // Strings are numbered from 1 and slots from 0, so slot 0 takes string 1.
            const char* text = sets[i].GetStringPtr(static_cast<int16_t>(slot + 1));
            if (names_[static_cast<size_t>(slot)] != nullptr || text == nullptr || text[0] == 0) {
                continue;
            }
            const size_t length = std::strlen(text);
            auto name = std::make_unique<char[]>(length + 1);
            // Running to length inclusive copies the terminating zero too.
            for (size_t c = 0; c <= length; ++c) {
                const char ch = text[c];
                name[c] = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
            }
            names_[static_cast<size_t>(slot)] = std::move(name);
        }
    }
}

const char* AnimationNameTable::GetName(int16_t index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return names_[static_cast<size_t>(index)].get();
}
