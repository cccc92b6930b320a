// The editor's filtered view of the registry, in name order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ObjectDefinition;

class ObjectDefinitionFilter {
public:
    static constexpr int16_t kLeadsOnly = 0;    // single objects and multi-tile leads
    static constexpr int16_t kPeopleOnly = 1;   // type 2
    static constexpr int16_t kEnabledOnly = 2;  // not "disabled"

    void SetFlag(int16_t n);
    void ClearFlag(int16_t n);
    void ClearFlags();
    bool TestFlag(int16_t n) const;
    // Marks the view for a rebuild (the registry changed).
    void MarkDirty() { dirty_ = true; }

    int16_t GetCount();
    ObjectDefinition* Get(int16_t index);

private:
    void Rebuild();

    uint32_t flags_ = 0;
    bool dirty_ = true;
    uint32_t seenChanges_ = 0;
    std::vector<ObjectDefinition*> list_;
};
