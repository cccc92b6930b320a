// Tree tables ('TTAB'): the interactions an object offers. Each entry pairs a check tree with an action
// tree and carries the advertised motive values and a weight. Read in versions 0, 1 and 2; written as 2.
#pragma once

#include "resfile/files/iResFile.h"
#include "resfile/swap/TreeTableSwap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr float kTTABWeightDefault = 0.02f;
constexpr int16_t kTreeTableVersion = 2;
// The motive values of each entry of an object's table.
constexpr int16_t kObjectTreeTableValues = 16;

// What is wrong with a table's native-order data, as the rest of a sentence ("is zeroed (its 64 bytes are
// all 0)"); empty when it reads as it stands. A zeroed table (every byte 0 past a header's size) reads as
// a valid empty one, which is only ever written 4 bytes long: it is told apart by its size.
std::string TreeTableFault(const uint8_t* data, int32_t size);

class TreeTableEntry {
public:
    explicit TreeTableEntry(int16_t motiveCount);
    ~TreeTableEntry();

    TreeTableEntry(const TreeTableEntry&) = delete;
    TreeTableEntry& operator=(const TreeTableEntry&) = delete;

    // Tree ids and the first min(n, other n) values.
    void CopyFrom(const TreeTableEntry& other);
    int32_t GetSaveSize() const { return 12 + 2 * motiveCount_; }
    // Version 2, native order except the little-endian weight; returns the bytes written.
    int32_t Write(uint8_t* out) const;
    // One entry of the given version from native-order data; returns the bytes consumed (10 for a bad or
    // short entry).
    int32_t Read(const uint8_t* data, int32_t remaining, int16_t version);

    int16_t checkTree;
    int16_t actionTree;
    float weight;

    int16_t GetMotiveCount() const { return motiveCount_; }
    int16_t GetMotive(int16_t index) const;
    void SetMotive(int16_t index, int16_t value);
    int16_t* GetMotives() { return motives_.get(); }

private:
    int16_t motiveCount_;
    std::unique_ptr<int16_t[]> motives_;
};

// In a tree table's data (native order, as loaded): every entry's check or action tree `oldId` becomes
// `newId`. The number of trees changed, or -1 when the entries run past the data (nothing changed).
int32_t RenumberTreeTableTrees(uint8_t* data, int32_t size, int16_t oldId, int16_t newId);

class TreeTable {
public:
    // 16 values per entry for an object's table, 0 for a reflexive one.
    explicit TreeTable(int16_t valuesPerEntry);
    virtual ~TreeTable();

    TreeTable(const TreeTable&) = delete;
    TreeTable& operator=(const TreeTable&) = delete;

    // 0, or -1 when the file is missing or closed, the id is 0, the resource is missing or its counts
    // do not fit its size. The flag has no effect.
    int16_t Load(iResFile* file, int16_t id, int16_t flag);
    // What is wrong with the resource the last Load read (TreeTableFault); empty when nothing is, or
    // when nothing was read.
    const std::string& GetFault() const { return fault_; }
    // 0, or -1 when id <= 0, the file is missing or closed or the write failed. Adds ("TTAB", id, name),
    // converted, and updates the file: on 0 the table is on disk.
    int16_t Save(iResFile* file, int16_t id, ConstPStr name);
    // The first entry with exactly these check and action tree ids; null when there is none.
    TreeTableEntry* FindEntry(int16_t checkTree, int16_t actionTree) const;
    // False when an entry with both ids exists; else appends a new entry.
    bool AddEntry(int16_t checkTree, int16_t actionTree);
    // Takes the entry out (false when absent); the entry is not freed: the caller owns it from then on.
    bool RemoveEntry(TreeTableEntry* entry);
    int32_t GetSaveSize() const;
    // Header (count, version 2) and every entry; returns the bytes written.
    int32_t Write(uint8_t* out) const;
    // Native-order data of any version; returns the bytes read.
    int32_t Read(const uint8_t* data, int32_t size);

    int16_t GetCount() const { return static_cast<int16_t>(entries_.size()); }
    int16_t GetValuesPerEntry() const { return valuesPerEntry_; }
    // Null outside 0 .. count-1.
    TreeTableEntry* GetEntry(int16_t index) const;

private:
    void FreeEntries();

    int16_t valuesPerEntry_;
    std::string fault_;
    std::vector<std::unique_ptr<TreeTableEntry>> entries_;
};
