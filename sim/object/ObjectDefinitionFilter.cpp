/*
 * Keeps a cached list of the registry's definitions that pass every flag set. Changing flags only
 * marks the list stale; the next count or lookup rebuilds it. The pointers belong to the registry,
 * so its change count is compared before each use.
 */
#include "sim/object/ObjectDefinitionFilter.h"

#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"

void ObjectDefinitionFilter::SetFlag(int16_t n) {
    // n is a bit number, not a mask: kEnabledOnly, 2, sets the value 4.
    flags_ |= 1u << n;
    dirty_ = true;
}

void ObjectDefinitionFilter::ClearFlag(int16_t n) {
    flags_ &= ~(1u << n);
    dirty_ = true;
}

void ObjectDefinitionFilter::ClearFlags() {
    flags_ = 0;
    dirty_ = true;
}

bool ObjectDefinitionFilter::TestFlag(int16_t n) const {
    return (flags_ & (1u << n)) != 0;
}

int16_t ObjectDefinitionFilter::GetCount() {
    Rebuild();
    return static_cast<int16_t>(list_.size());
}

ObjectDefinition* ObjectDefinitionFilter::Get(int16_t index) {
    Rebuild();
    if (index < 0 || static_cast<size_t>(index) >= list_.size()) {
        return nullptr;
    }
    return list_[static_cast<size_t>(index)];
}

void ObjectDefinitionFilter::Rebuild() {
    // Writing a definition's words does not move the change count; MarkDirty covers that case.
    if (!dirty_ && seenChanges_ == ObjectDefinitionRegistry::GetChangeCount()) {
        return;
    }
    dirty_ = false;
    seenChanges_ = ObjectDefinitionRegistry::GetChangeCount();
    list_.clear();
    for (int16_t i = 0; i < ObjectDefinitionRegistry::GetCount(); ++i) {
        ObjectDefinition* definition = ObjectDefinitionRegistry::Get(i);
        const ObjectDefinitionData& data = definition->GetData();
        // Master id 0 is a single object and passes; otherwise only sub index -1 does.
        if (TestFlag(kLeadsOnly) && data.GetMasterId() != 0 && !data.IsMultiTileLead()) {
            continue;
        }
        if (TestFlag(kPeopleOnly) && data.GetType() != ObjectDefinitionData::kTypePerson) {
            continue;
        }
        if (TestFlag(kEnabledOnly) && data.IsDisabled()) {
            continue;
        }
        list_.push_back(definition);
    }
}
