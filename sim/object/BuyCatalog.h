// The list behind the buy panel: one entry per buyable definition of the registry, in its name order.
// Built from the registry at the time of the call; the panel filters by the entries' sort masks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sim/object/BuyCatalogEntry.h"

class BuyCatalog {
public:
    BuyCatalog() = default;
    ~BuyCatalog() = default;

    BuyCatalog(const BuyCatalog&) = delete;
    BuyCatalog& operator=(const BuyCatalog&) = delete;

    // Drops what it held and takes every definition but the non-lead parts of multi-tile groups.
    void Build();
    int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }
    // The index must be below the count.
    BuyCatalogEntry* GetEntry(int32_t index) const { return entries_[static_cast<size_t>(index)].get(); }

private:
    std::vector<std::unique_ptr<BuyCatalogEntry>> entries_;
};
