/*
 * Looks pairs up by a linear walk; a key added twice stays twice, and Find, Get and Set then work
 * on its first occurrence.
 */
#include "anim/skills/PropertyList.h"

int32_t PropertyList::Find(const std::string& key) const {
    for (size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].first == key) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

const std::string* PropertyList::Get(const std::string& key) const {
    const int32_t index = Find(key);
    // Points into the vector, so adding or removing a pair can leave it dangling.
    return index < 0 ? nullptr : &pairs_[static_cast<size_t>(index)].second;
}

void PropertyList::Set(const std::string& key, const std::string& value) {
    const int32_t index = Find(key);
    if (index < 0) {
        Add(key, value);
    } else {
        pairs_[static_cast<size_t>(index)].second = value;
    }
}

void PropertyList::Add(const std::string& key, const std::string& value) {
    pairs_.emplace_back(key, value);
}

void PropertyList::Remove(int32_t index) {
    if (index >= 0 && index < GetCount()) {
        pairs_.erase(pairs_.begin() + index);
    }
}

void PropertyList::Release() {
    // The count starts at 0, so Release without an earlier AddRef deletes too.
    if (--references_ <= 0) {
        delete this;
    }
}
