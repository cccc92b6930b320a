// An object's opinions of other objects: per other object id, a short vector of values indexed from 0.
// Entries keep their creation order, which is also their saved order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sim/save/ReconVector.h"

class ReconStream;

struct RelationshipEntry {
    int32_t otherId = 0;
    ReconVector<RelInt> values;
};

class RelationshipTable {
public:
    // Entries a restored table may hold; a record claiming more is refused.
    static constexpr int32_t kMaxEntries = 4096;
    // Values one entry may hold.
    static constexpr int32_t kMaxValues = 1024;

    RelationshipTable() = default;
    ~RelationshipTable();
    RelationshipTable(const RelationshipTable&) = delete;
    RelationshipTable& operator=(const RelationshipTable&) = delete;

    int32_t GetCount(int32_t otherId) const;
    // 0 (and no store) when the entry or index does not exist.
    RelInt GetValue(int32_t otherId, int32_t index) const;
    void SetValue(int32_t otherId, int32_t index, RelInt value);
    void Ensure(int32_t otherId, int32_t n);
    void Add(int32_t otherId);
    // Index of the first entry with that id; GetEntryCount() when there is none.
    int32_t Find(int32_t otherId) const;
    void Remove(int32_t otherId);
    void Clear();
    int32_t GetEntryCount() const { return static_cast<int32_t>(entries.size()); }
    int32_t GetOtherId(int32_t i) const;

    // Records of versions 5 and 6 pass 0 and restore every entry with other id 0.
    void Reconstitute(ReconStream& stream, uint32_t version);

private:
    RelationshipEntry* FindEntry(int32_t otherId) const;

    std::vector<std::unique_ptr<RelationshipEntry>> entries;
};
