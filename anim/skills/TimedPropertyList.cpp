/*
 * Keeps the entries in time order by walking to the right place on each insertion, with one
 * reference held per entry. Insert replaces the list at an equal time, while Append lets entries
 * share a time in the order they came.
 */
#include "anim/skills/TimedPropertyList.h"

void TimedPropertyList::Iterator::SeekAtLeast(int32_t time) {
    // Searches from the start wherever the iterator stood. Among times 0, 100, 100, 200,
    // SeekAtLeast(100) stops at index 1 and SeekAfter(100) at 3.
    for (index_ = 0; index_ < Count() && owner_->GetEntry(index_).time < time; ++index_) {
    }
}

void TimedPropertyList::Iterator::SeekAfter(int32_t time) {
    for (index_ = 0; index_ < Count() && owner_->GetEntry(index_).time <= time; ++index_) {
    }
}

TimedPropertyList::~TimedPropertyList() {
    for (Entry& entry : entries_) {
        entry.list->Release();
    }
}

void TimedPropertyList::Insert(int32_t time, PropertyList* list) {
    // Taken before the old list is released, so inserting a list over itself cannot free it.
    list->AddRef();
    auto position = entries_.begin();
    while (position != entries_.end() && position->time < time) {
        ++position;
    }
    if (position != entries_.end() && position->time == time) {
        position->list->Release();
        position->list = list;
        return;
    }
    entries_.insert(position, Entry{time, list});
}

void TimedPropertyList::Append(int32_t time, PropertyList* list) {
    list->AddRef();
    auto position = entries_.begin();
    while (position != entries_.end() && position->time <= time) {
        ++position;
    }
    entries_.insert(position, Entry{time, list});
}

TimedPropertyList* TimedPropertyList::CopyRange(int32_t from, int32_t to) const {
    auto* copy = new TimedPropertyList;
    copy->AddRef();
    for (const Entry& entry : entries_) {
        if (entry.time >= from && entry.time <= to) {
            // The lists are shared, not copied.
            copy->Append(entry.time - from, entry.list);
        }
    }
    return copy;
}

void TimedPropertyList::Remove(int32_t index) {
    if (index < 0 || index >= GetCount()) {
        return;
    }
    entries_[static_cast<size_t>(index)].list->Release();
    entries_.erase(entries_.begin() + index);
}

void TimedPropertyList::Release() {
    if (--references_ <= 0) {
        delete this;
    }
}
