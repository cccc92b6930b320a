/*
 * Reads, edits and writes tables of check and action tree pairs with their motive values and a
 * weight. Load fetches a resource, has TreeTableFault describe what is amiss, lets EntriesFit walk
 * the declared counts, and only then has TreeTable::Read hand each entry its stretch of bytes.
 * Save goes the other way: Write fills a handle of GetSaveSize bytes, which the file then adds,
 * writes and updates. Integers in the buffers are in the machine's order, while the weight stays
 * little-endian. RenumberTreeTableTrees works on the raw bytes without building a TreeTable.
 */
#include "sim/tree/TreeTable.h"

#include "resfile/base/TypeCode.h"

#include <algorithm>
#include <cstring>

namespace {

const uint32_t kTreeTableResType = TypeCode("TTAB");
// A bad or short entry is skipped by this many bytes, whatever its version.
constexpr int32_t kBadEntrySize = 10;

// Copying rather than casting means p needs no 2-byte alignment. The value comes out in the
// machine's own order, so the data must already have been swapped.
int16_t Get16(const uint8_t* p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

void Put16(uint8_t* p, int16_t v) {
    std::memcpy(p, &v, 2);
}

// The weight is kept little-endian whatever the machine's order.
float GetWeight(const uint8_t* p) {
    const uint32_t bits = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                          (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    float weight;
    std::memcpy(&weight, &bits, 4);
    return weight;
}

void PutWeight(uint8_t* p, float weight) {
    uint32_t bits;
    std::memcpy(&bits, &weight, 4);
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: the default 0.02f has the bits 0x3CA3D70A and is stored as 0A D7 A3
        // 3C.
        p[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
}

// The size of each entry as its counts declare it, in native order; false when one runs past the end.
bool EntriesFit(const uint8_t* data, int32_t size) {
    const int16_t count = Get16(data);
    const int16_t version = Get16(data + 2);
    if (version < 0 || version > 2) {
        return false;
    }
    // The fixed part is action tree, check tree, count, reserved word and weight in version 2 (12
    // bytes); the two ids and the count in version 1 (6); action tree and count in version 0 (4).
    // Values are plain 2-byte ones in version 2 and 4-byte index and value pairs before it.
    const int32_t fixed = version == 2 ? 12 : (version == 1 ? 6 : 4);
    const int32_t countAt = version == 0 ? 2 : 4;
    const int32_t perValue = version == 2 ? 2 : 4;
    int32_t at = kTreeTableHeaderSize;
    for (int16_t e = 0; e < count; ++e) {
        if (size - at < fixed) {
            return false;
        }
        const int32_t n = Get16(data + at + countAt);
        // Checked before at moves, so at never passes size. With 40 bytes left in version 2, (40 -
        // 12) / 2 = 14 values fit, and a count of 16 is refused.
        if (n < 0 || n > (size - at - fixed) / perValue) {
            return false;
        }
        at += fixed + n * perValue;
    }
    return true;
}

}  // namespace

int32_t RenumberTreeTableTrees(uint8_t* data, int32_t size, int16_t oldId, int16_t newId) {
    // The whole table is walked before the first write, so a refusal leaves no half-renumbered
    // data and the loop below needs no bounds tests of its own.
    if (data == nullptr || size < kTreeTableHeaderSize || !EntriesFit(data, size)) {
        return -1;
    }
    const int16_t count = Get16(data);
    const int16_t version = Get16(data + 2);
    const int32_t fixed = version == 2 ? 12 : (version == 1 ? 6 : 4);
    const int32_t countAt = version == 0 ? 2 : 4;
    const int32_t perValue = version == 2 ? 2 : 4;
    int32_t changed = 0;
    int32_t at = kTreeTableHeaderSize;
    for (int16_t e = 0; e < count; ++e) {
        // The action tree, and (but in the oldest form) the check tree behind it.
        for (int32_t field = 0; field < (version == 0 ? 1 : 2); ++field) {
            // Version 0 has its value count at offset 2, where later versions have the check tree;
            // changing it there would break the step to the next entry.
            uint8_t* tree = data + at + 2 * field;
            if (Get16(tree) == oldId) {
                std::memcpy(tree, &newId, 2);
                ++changed;
            }
        }
        at += fixed + Get16(data + at + countAt) * perValue;
    }
    return changed;
}

std::string TreeTableFault(const uint8_t* data, int32_t size) {
    const std::string bytes = std::to_string(size) + " bytes";
    if (data == nullptr || size < kTreeTableHeaderSize) {
        return "is " + bytes + " long, shorter than its " + std::to_string(kTreeTableHeaderSize) + "-byte header";
    }
    // Comes before the other tests because zeros read as count 0 and version 0, which pass them
    // both.
    if (size > kTreeTableHeaderSize && std::all_of(data, data + size, [](uint8_t b) { return b == 0; })) {
        return "is zeroed (its " + bytes + " are all 0)";
    }
    if (const int16_t version = Get16(data + 2); version < 0 || version > kTreeTableVersion) {
        return "has version " + std::to_string(version) + ", which is none the game reads (0 to " +
               std::to_string(kTreeTableVersion) + ")";
    }
    if (!EntriesFit(data, size)) {
        return "has " + std::to_string(Get16(data)) + " entries that run past its " + bytes;
    }
    return std::string();
}

// motiveCount_ is declared before motives_ and so is set first, which sizing the array relies on.
// make_unique zeroes the values; a count of 0 or less leaves motives_ null.
TreeTableEntry::TreeTableEntry(int16_t motiveCount)
    : checkTree(0),
      actionTree(0),
      weight(kTTABWeightDefault),
      motiveCount_(std::max<int16_t>(motiveCount, 0)),
      motives_(motiveCount_ > 0 ? std::make_unique<int16_t[]>(static_cast<size_t>(motiveCount_)) : nullptr) {}

TreeTableEntry::~TreeTableEntry() = default;

// The weight is not copied, and values past the shorter of the two arrays keep what they had.
void TreeTableEntry::CopyFrom(const TreeTableEntry& other) {
    checkTree = other.checkTree;
    actionTree = other.actionTree;
    const int16_t n = std::min(motiveCount_, other.motiveCount_);
    std::copy(other.motives_.get(), other.motives_.get() + n, motives_.get());
}

int16_t TreeTableEntry::GetMotive(int16_t index) const {
    return index >= 0 && index < motiveCount_ ? motives_[index] : 0;
}

void TreeTableEntry::SetMotive(int16_t index, int16_t value) {
    if (index >= 0 && index < motiveCount_) {
        motives_[index] = value;
    }
}

// The buffer must have room for GetSaveSize bytes. The action tree goes first, though the members
// and FindEntry put the check tree first.
int32_t TreeTableEntry::Write(uint8_t* out) const {
    Put16(out, actionTree);
    Put16(out + 2, checkTree);
    Put16(out + 4, motiveCount_);
    // Bytes 6 and 7 are reserved: written as 0, so the same table gives the same bytes.
    Put16(out + 6, 0);
    PutWeight(out + 8, weight);
    for (int16_t i = 0; i < motiveCount_; ++i) {
        Put16(out + 12 + 2 * i, motives_[i]);
    }
    return GetSaveSize();
}

int32_t TreeTableEntry::Read(const uint8_t* data, int32_t remaining, int16_t version) {
    if (version == 2) {
        if (remaining < 12) {
            return kBadEntrySize;
        }
        const int16_t n = Get16(data + 4);
        if (n < 0 || 12 + 2 * n > remaining) {
            return kBadEntrySize;
        }
        actionTree = Get16(data);
        checkTree = Get16(data + 2);
        weight = GetWeight(data + 8);
        std::fill(motives_.get(), motives_.get() + motiveCount_, int16_t{0});
        // Values beyond motiveCount_ are dropped but still count toward the size: with n 20 and
        // room for 16, 16 are stored and 12 + 40 = 52 is returned. With a smaller n the rest stay
        // 0.
        for (int16_t i = 0; i < std::min(n, motiveCount_); ++i) {
            motives_[i] = Get16(data + 12 + 2 * i);
        }
        return actionTree < 0 || checkTree < 0 ? kBadEntrySize : 12 + 2 * n;
    }
    if (version != 0 && version != 1) {
        return kBadEntrySize;
    }
    const int32_t fixed = version == 1 ? 6 : 4;
    if (remaining < fixed) {
        return kBadEntrySize;
    }
    // The count is the last fixed field, at offset 4 in version 1 and 2 in version 0. These forms
    // hold no weight, so that member stays as it was.
    const int16_t n = Get16(data + fixed - 2);
    if (n < 0 || fixed + 4 * n > remaining) {
        return kBadEntrySize;
    }
    actionTree = Get16(data);
    checkTree = version == 1 ? Get16(data + 2) : int16_t{0};
    bool bad = version == 1 ? (actionTree < 0 || checkTree < 0) : actionTree <= 0;
    std::fill(motives_.get(), motives_.get() + motiveCount_, int16_t{0});
    // Each pair names its slot: (3, 50) puts 50 in motive 3, and unnamed slots stay 0. An index
    // out of range is skipped, but a zero value marks the entry bad while the remaining pairs are
    // still stored. If an index repeats, the last nonzero value wins.
    for (int16_t i = 0; i < n; ++i) {
        const int16_t index = Get16(data + fixed + 4 * i);
        const int16_t value = Get16(data + fixed + 4 * i + 2);
        if (value == 0) {
            bad = true;
        } else if (index >= 0 && index < motiveCount_) {
            motives_[index] = value;
        }
    }
    return bad ? kBadEntrySize : fixed + 4 * n;
}

TreeTable::TreeTable(int16_t valuesPerEntry) : valuesPerEntry_(std::max<int16_t>(valuesPerEntry, 0)) {}

TreeTable::~TreeTable() = default;

void TreeTable::FreeEntries() {
    entries_.clear();
}

TreeTableEntry* TreeTable::GetEntry(int16_t index) const {
    return index >= 0 && index < GetCount() ? entries_[static_cast<size_t>(index)].get() : nullptr;
}

int16_t TreeTable::Load(iResFile* file, int16_t id, int16_t) {
    // Cleared before the early returns, so GetFault never reports on an earlier resource.
    fault_.clear();
    if (file == nullptr || !file->IsOpen() || id == 0) {
        return -1;
    }
    MacHandle* handle = file->GetResource(kTreeTableResType, id, SwapTreeTable);
    if (handle == nullptr) {
        return -1;
    }
    const uint8_t* data = HLock(handle);
    const int32_t size = GetHandleSize(handle);
    // A table whose counts promise more than the resource holds is refused as a whole; a zeroed one reads
    // as empty.
    fault_ = TreeTableFault(data, size);
    // The result follows the fit, not fault_: a zeroed table sets a fault and still loads as empty
    // with 0. A refused one leaves the earlier entries in place.
    const bool fits = size >= kTreeTableHeaderSize && EntriesFit(data, size);
    if (fits) {
        Read(data, size);
    }
    HUnlock(handle);
    (void)file->FreeResource(handle);  // the entries are copied out
    return fits ? 0 : -1;
}

int16_t TreeTable::Save(iResFile* file, int16_t id, ConstPStr name) {
    if (id <= 0 || file == nullptr || !file->IsOpen()) {
        return -1;
    }
    MacHandle* handle = NewHandle(GetSaveSize());
    if (handle == nullptr) {
        return -1;
    }
    Write(HLock(handle));
    HUnlock(handle);
    file->AddResource(handle, kTreeTableResType, id, name, 1);
    if (file->GetError() != 0) {
        // The file did not take the handle.
        DisposeHandle(handle);
        return -1;
    }
    file->WriteResource(handle);
    OSErr writeError = file->GetError();
    (void)file->FreeResource(handle);  // the write's own error is kept above
    // Saved means on disk: the new table is written whole before the old one is let go of.
    if (writeError == 0) {
        file->Update();
        writeError = file->GetError();
    }
    return writeError == 0 ? 0 : -1;
}

TreeTableEntry* TreeTable::FindEntry(int16_t checkTree, int16_t actionTree) const {
    for (const std::unique_ptr<TreeTableEntry>& each : entries_) {
        if (each->checkTree == checkTree && each->actionTree == actionTree) {
            return each.get();
        }
    }
    return nullptr;
}

bool TreeTable::AddEntry(int16_t checkTree, int16_t actionTree) {
    // GetCount and the count in the header are 16 bits wide, so one entry more than INT16_MAX
    // would turn negative.
    if (FindEntry(checkTree, actionTree) != nullptr || entries_.size() == INT16_MAX) {
        return false;
    }
    auto entry = std::make_unique<TreeTableEntry>(valuesPerEntry_);
    entry->checkTree = checkTree;
    entry->actionTree = actionTree;
    entries_.push_back(std::move(entry));
    return true;
}

bool TreeTable::RemoveEntry(TreeTableEntry* entry) {
    const auto at = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const std::unique_ptr<TreeTableEntry>& each) { return each.get() == entry; });
    if (at == entries_.end()) {
        return false;
    }
    // Not freed: the caller owns the entry from here.
    (void)at->release();
    entries_.erase(at);
    return true;
}

int32_t TreeTable::GetSaveSize() const {
    // Relies on each entry holding valuesPerEntry_ values, as AddEntry and Read create them. Three
    // entries of 16 values take 3 * 44 = 132 bytes after the header.
    return kTreeTableHeaderSize + GetCount() * (12 + 2 * valuesPerEntry_);
}

int32_t TreeTable::Write(uint8_t* out) const {
    Put16(out, GetCount());
    Put16(out + 2, kTreeTableVersion);
    int32_t at = kTreeTableHeaderSize;
    for (const std::unique_ptr<TreeTableEntry>& entry : entries_) {
        at += entry->Write(out + at);
    }
    return at;
}

int32_t TreeTable::Read(const uint8_t* data, int32_t size) {
    if (data == nullptr || size < kTreeTableHeaderSize) {
        return 0;
    }
    const int16_t count = Get16(data);
    const int16_t version = Get16(data + 2);
    if (count <= 0) {
        FreeEntries();
        return kTreeTableHeaderSize;
    }
    // A reload fills the entries again; a different count (or value count) makes new ones.
    if (count != GetCount() || (!entries_.empty() && entries_[0]->GetMotiveCount() != valuesPerEntry_)) {
        FreeEntries();
        for (int16_t i = 0; i < count; ++i) {
            entries_.push_back(std::make_unique<TreeTableEntry>(valuesPerEntry_));
        }
    }
    int32_t at = kTreeTableHeaderSize;
    for (const std::unique_ptr<TreeTableEntry>& entry : entries_) {
        at += entry->Read(data + at, std::max(size - at, 0), version);
        // A bad entry steps 10 bytes, which may pass the end: with 6 left, at would land 4 beyond.
        // Held at size, it leaves 0 bytes for the later entries, which then stay unfilled.
        at = std::min(at, size);
    }
    return at;
}
