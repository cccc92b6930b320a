// Everything a behaviour can call or use: primitives, the trees of its three scopes and its tree
// tables, each with its id, scope and name, looked at one scope at a time and sorted by id or by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Behavior;

class TreeCatalog {
public:
    // The scopes: 0 primitives, 1 global, 2 private, 3 semi-global, 4 tree tables; -1 none.
    static constexpr int16_t kScopeTreeTables = 4;
    static constexpr int16_t kNoScope = -1;

    struct Entry {
        int16_t id = 0;
        int16_t scope = 0;
        std::string name;  // at most 255 characters
    };

    explicit TreeCatalog(Behavior* behavior) : behavior(behavior) {}

    // Gathers every entry anew: the scopes' resources in descending index, then the primitives in
    // descending id. Does not sort.
    void Build();
    // By name (ASCII letters folded, a prefix first) with the alphabetical flag, else by id.
    void Sort();
    int16_t CountInScope() const;
    // The n-th (from 1) entry of the current scope; null when there is none.
    const Entry* GetNthInScope(int16_t n) const;
    // The display text of the 0-based index within the current scope ("id/name" with show numbers);
    // empty when there is no such entry.
    std::string GetText(int16_t index) const;
    // The id of the 0-based index within the current scope; 0 when there is no such entry.
    int16_t GetId(int16_t index) const;

    Behavior* behavior;
    int32_t showNumbers = 0;
    int32_t alphabetical = 0;
    int16_t currentScope = 0;
    std::vector<Entry> entries;
};
