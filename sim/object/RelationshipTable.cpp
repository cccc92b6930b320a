/*
 * Stores rows of values keyed by another object's id, in the order they were added, and finds them
 * by linear search. Reading a missing entry or index gives 0 and writing to one does nothing, so
 * Ensure has to make room before SetValue can take effect. One routine both saves and loads the
 * table.
 */
#include "sim/object/RelationshipTable.h"

#include "sim/save/ReconStream.h"

#include <utility>

RelationshipTable::~RelationshipTable() = default;

// Find answers the entry count for an unknown id, hence the bounds test. Entries are allocated
// singly, so the pointer survives growth of the table, until its entry is removed.
RelationshipEntry* RelationshipTable::FindEntry(int32_t otherId) const {
    const int32_t i = Find(otherId);
    return i < GetEntryCount() ? entries[static_cast<size_t>(i)].get() : nullptr;
}

int32_t RelationshipTable::GetCount(int32_t otherId) const {
    const RelationshipEntry* entry = FindEntry(otherId);
    return entry != nullptr ? static_cast<int32_t>(entry->values.size()) : 0;
}

RelInt RelationshipTable::GetValue(int32_t otherId, int32_t index) const {
    const RelationshipEntry* entry = FindEntry(otherId);
    if (entry == nullptr || index < 0 || index >= static_cast<int32_t>(entry->values.size())) {
        return 0;
    }
    return entry->values[static_cast<size_t>(index)];
}

void RelationshipTable::SetValue(int32_t otherId, int32_t index, RelInt value) {
    RelationshipEntry* entry = FindEntry(otherId);
    if (entry != nullptr && index >= 0 && index < static_cast<int32_t>(entry->values.size())) {
        entry->values[static_cast<size_t>(index)] = value;
    }
}

// Values are only ever added: with 2 present, n = 5 appends three zeros, while n = 1 changes
// nothing.
void RelationshipTable::Ensure(int32_t otherId, int32_t n) {
    RelationshipEntry* entry = FindEntry(otherId);
    if (entry == nullptr) {
        Add(otherId);
        entry = entries.back().get();
    }
    if (n > static_cast<int32_t>(entry->values.size())) {
        entry->values.resize(static_cast<size_t>(n), 0);
    }
}

// Does not look for an existing entry. Find would only ever reach the first of two with the same
// id, which is why Ensure searches before adding.
void RelationshipTable::Add(int32_t otherId) {
    auto entry = std::make_unique<RelationshipEntry>();
    entry->otherId = otherId;
    entries.push_back(std::move(entry));
}

int32_t RelationshipTable::Find(int32_t otherId) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->otherId == otherId) {
            return static_cast<int32_t>(i);
        }
    }
    return GetEntryCount();
}

// Later entries move down by one, so indices obtained earlier no longer match. An unknown id is
// ignored.
void RelationshipTable::Remove(int32_t otherId) {
    const int32_t i = Find(otherId);
    if (i < GetEntryCount()) {
        entries.erase(entries.begin() + i);
    }
}

void RelationshipTable::Clear() {
    entries.clear();
}

int32_t RelationshipTable::GetOtherId(int32_t i) const {
    return i >= 0 && i < GetEntryCount() ? entries[static_cast<size_t>(i)]->otherId : 0;
}

void RelationshipTable::Reconstitute(ReconStream& stream, uint32_t version) {
    // From version 1 on, an entry has a 4-byte id before its value count, so it takes at least 8
    // bytes; in version 0 it takes 4.
    int32_t count = GetEntryCount();
    // Every entry takes at least its value count.
    stream.TransferCount(count, version > 0 ? 8 : 4, kMaxEntries);
    if (stream.IsReading()) {
        Clear();
        for (int32_t i = 0; i < count; ++i) {
            RelationshipEntry* entry = entries.emplace_back(std::make_unique<RelationshipEntry>()).get();
            if (version > 0) {
                stream.TransferLongs(&entry->otherId, 1);
            }
            entry->values.Reconstitute(stream, version);
            // Checked once the values are read; the previous entries are already cleared, so after
            // a throw the table holds only what was read so far.
            if (static_cast<int32_t>(entry->values.size()) > kMaxValues) {
                throw ReconError("save record: relationship entry holds " + std::to_string(entry->values.size()) +
                                 " values");
            }
        }
        return;
    }
    // Writes the id and then the values, the same order the reading branch expects.
    for (const std::unique_ptr<RelationshipEntry>& entry : entries) {
        if (version > 0) {
            stream.TransferLongs(&entry->otherId, 1);
        }
        entry->values.Reconstitute(stream, version);
    }
}
