// Property lists at times (milliseconds into a skill), kept sorted by time: a motion's event track.
// Reference counted; every entry holds one reference to its list.
#pragma once

#include <cstdint>
#include <vector>

#include "anim/skills/PropertyList.h"

class TimedPropertyList {
public:
    struct Entry {
        int32_t time = 0;
        PropertyList* list = nullptr;
    };

    // A position in the list; valid while it stands on an entry.
    class Iterator {
    public:
        explicit Iterator(const TimedPropertyList* owner) : owner_(owner) {}
        bool Valid() const { return index_ >= 0 && index_ < Count(); }
        int32_t Count() const { return owner_->GetCount(); }
        int32_t Time() const { return owner_->GetEntry(index_).time; }
        PropertyList* List() const { return owner_->GetEntry(index_).list; }
        void Next() { ++index_; }
        void Previous() { --index_; }
        void First() { index_ = 0; }
        void Last() { index_ = Count() - 1; }
        void SeekAtLeast(int32_t time);
        void SeekAfter(int32_t time);
        int32_t Index() const { return index_; }

    private:
        const TimedPropertyList* owner_;
        int32_t index_ = 0;
    };

    TimedPropertyList() = default;
    TimedPropertyList(const TimedPropertyList&) = delete;
    TimedPropertyList& operator=(const TimedPropertyList&) = delete;

    // Before the first entry at or after `time`; an entry at the same time gets its list replaced.
    void Insert(int32_t time, PropertyList* list);
    // After every entry at or before `time`.
    void Append(int32_t time, PropertyList* list);
    // A new list (one reference) of the entries in [from, to], their times shifted by -from.
    TimedPropertyList* CopyRange(int32_t from, int32_t to) const;
    void Remove(int32_t index);

    int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }
    const Entry& GetEntry(int32_t index) const { return entries_[static_cast<size_t>(index)]; }

    void AddRef() { ++references_; }
    void Release();

private:
    ~TimedPropertyList();

    int32_t references_ = 0;
    std::vector<Entry> entries_;
};
