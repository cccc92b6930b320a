/*
 * Reads and edits a draw group resource in place through its locked handle. The bytes are a header
 * with version and group count, then groups of varying length, each a small header followed by
 * 12-byte entries; since no offsets are stored, finding a group means walking from the first one,
 * with GroupFits checking each step against the handle's size. Edits turn the caller's group
 * pointer into an offset, move the bytes and resize the handle, which may move the data, so
 * pointers obtained earlier must be fetched again.
 */
#include "sim/object/DrawGroup.h"

#include <cstring>

namespace {

// Copies the two bytes instead of casting the pointer, so the address need not be even.
int16_t Word(const uint8_t* p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

}  // namespace

DrawGroup::DrawGroup(MacHandle* handle) {
    Attach(handle);
}

DrawGroup::~DrawGroup() {
    Release();
}

void DrawGroup::Attach(MacHandle* handle) {
    // An owned handle is disposed here, so the new handle must not be the one already owned.
    Release();
    handle_ = handle;
    data_ = handle != nullptr ? HLock(handle) : nullptr;
    owned_ = false;
}

MacHandle* DrawGroup::Detach() {
    MacHandle* handle = handle_;
    if (handle != nullptr) {
        HUnlock(handle);
    }
    Clear();
    return handle;
}

void DrawGroup::Release() {
    if (owned_) {
        Dispose();
        return;
    }
    if (handle_ != nullptr) {
        HUnlock(handle_);
    }
    Clear();
}

void DrawGroup::Clear() {
    handle_ = nullptr;
    data_ = nullptr;
    owned_ = false;
}

void DrawGroup::Dispose() {
    if (handle_ != nullptr) {
        DisposeHandle(handle_);
    }
    Clear();
}

bool DrawGroup::CreateEmpty() {
    Release();
    MacHandle* handle = NewHandle(kDrawGroupHeaderSize);
    if (handle == nullptr) {
        return false;
    }
    Attach(handle);
    // Attach marks the handle as borrowed, so ownership can be set only after it; without this
    // line Release would leave the new handle undisposed.
    owned_ = true;
    SetWord(0, kCurrentVersion);
    SetWord(2, 0);
    return true;
}

int16_t DrawGroup::GetVersion() const {
    return Size() >= 2 ? Word(data_) : 0;
}

bool DrawGroup::IsCurrentVersion() const {
    return handle_ != nullptr && GetVersion() == kCurrentVersion;
}

int16_t DrawGroup::GetGroupCount() const {
    return Size() >= kDrawGroupHeaderSize ? Word(data_ + 2) : 0;
}

bool DrawGroup::GroupFits(int32_t offset, int32_t* length) const {
    const int32_t size = Size();
    if (offset < kDrawGroupHeaderSize || size - offset < kDrawGroupGroupHeaderSize) {
        return false;
    }
    const int32_t n = Word(data_ + offset);
    // Dividing the room left gives the largest count that fits: 30 bytes after the group header
    // hold 30 / 12 = 2 entries, so a count of 3 is refused.
    if (n < 0 || n > (size - offset - kDrawGroupGroupHeaderSize) / kDrawGroupEntrySize) {
        return false;
    }
    *length = kDrawGroupGroupHeaderSize + n * kDrawGroupEntrySize;
    return true;
}

const uint8_t* DrawGroup::FindGroup(int32_t direction, int32_t zoom) const {
    const int32_t count = GetGroupCount();
    // The mask keeps the bit within the byte: direction 9 becomes 1 and tests bit value 2,
    // direction -1 becomes 7 and tests 128.
    const auto bit = static_cast<uint8_t>(1u << (static_cast<uint32_t>(direction) & 7u));
    int32_t offset = kDrawGroupHeaderSize;
    int32_t length = 0;
    // GroupFits sets length before the step adds it, and a group that does not fit ends the walk,
    // so later groups are not found.
    for (int32_t g = 0; g < count && GroupFits(offset, &length); ++g, offset += length) {
        const uint8_t* group = data_ + offset;
        if ((GetDirections(group) & bit) != 0 && GetZoom(group) == static_cast<uint8_t>(zoom)) {
            return group;
        }
    }
    return nullptr;
}

const uint8_t* DrawGroup::GetGroup(int32_t index) const {
    if (index < 0 || index >= GetGroupCount()) {
        return nullptr;
    }
    int32_t offset = kDrawGroupHeaderSize;
    int32_t length = 0;
    for (int32_t g = 0; GroupFits(offset, &length); ++g, offset += length) {
        if (g == index) {
            return data_ + offset;
        }
    }
    return nullptr;
}

int32_t DrawGroup::GroupOffset(const uint8_t* group, int32_t* index) const {
    const int32_t count = GetGroupCount();
    int32_t offset = kDrawGroupHeaderSize;
    int32_t length = 0;
    for (int32_t g = 0; g < count && GroupFits(offset, &length); ++g, offset += length) {
        // Only an exact start matches; a pointer into the middle of a group ends in -1, which
        // makes the edits refuse it.
        if (data_ + offset == group) {
            if (index != nullptr) {
                *index = g;
            }
            return offset;
        }
    }
    return -1;
}

int32_t DrawGroup::GetGroupIndex(const uint8_t* group) const {
    int32_t index = 0;
    return GroupOffset(group, &index) >= 0 ? index : 0;
}

int16_t DrawGroup::GetEntryCount(const uint8_t* group) {
    return group != nullptr ? Word(group) : 0;
}

uint8_t DrawGroup::GetDirections(const uint8_t* group) {
    return group != nullptr ? group[2] : 0;
}

uint8_t DrawGroup::GetZoom(const uint8_t* group) {
    return group != nullptr ? group[3] : 0;
}

DrawGroupEntry DrawGroup::GetEntry(const uint8_t* group, int32_t index) {
    DrawGroupEntry entry;
    if (group == nullptr || index < 0 || index >= GetEntryCount(group)) {
        return entry;
    }
    const uint8_t* p = group + kDrawGroupGroupHeaderSize + index * kDrawGroupEntrySize;
    entry.kind = Word(p);
    entry.a = Word(p + 2);
    entry.b = Word(p + 4);
    entry.c = Word(p + 6);
    entry.x = Word(p + 8);
    entry.y = Word(p + 10);
    return entry;
}

int32_t DrawGroup::CountEntriesOfKind(const uint8_t* group, int16_t kind) {
    int32_t count = 0;
    for (int32_t i = 0; i < GetEntryCount(group); ++i) {
        count += GetEntry(group, i).kind == kind ? 1 : 0;
    }
    return count;
}

bool DrawGroup::IsValid() const {
    if (Size() < kDrawGroupHeaderSize || GetGroupCount() < 0) {
        return false;
    }
    const int32_t size = Size();
    int32_t offset = kDrawGroupHeaderSize;
    int32_t walked = 0;
    // The walk follows the bytes, not the stored count, and the two are compared at the end: two
    // groups filling the resource under a count of 3 make it invalid.
    while (offset < size) {
        int32_t length = 0;
        if (!GroupFits(offset, &length)) {
            return false;  // the walk would end beyond the resource
        }
        const uint8_t* group = data_ + offset;
        if (CountEntriesOfKind(group, DrawGroupEntry::kSkipped) > 1 ||
            CountEntriesOfKind(group, DrawGroupEntry::kHidden) > 1) {
            return false;
        }
        for (int32_t i = 0; i < GetEntryCount(group); ++i) {
            const DrawGroupEntry entry = GetEntry(group, i);
            // Held objects (kind -5) are drawn, so a group that names one is sound; their offsets count
            // in 1/256 of a tile, not in pixels.
            if (entry.kind < DrawGroupEntry::kHeldObject) {
                return false;
            }
            if (entry.kind != DrawGroupEntry::kHeldObject &&
                (entry.x < -kMaxOffset || entry.x > kMaxOffset || entry.y < -kMaxOffset || entry.y > kMaxOffset)) {
                return false;
            }
        }
        ++walked;
        offset += length;
    }
    return walked == GetGroupCount();
}

void DrawGroup::SetWord(int32_t offset, int16_t value) {
    std::memcpy(data_ + offset, &value, 2);
}

bool DrawGroup::Resize(int32_t delta) {
    if (handle_ == nullptr) {
        return false;
    }
    // The block may move when it changes size, so it is unlocked for that and data_ is taken
    // afresh, also when the resize failed.
    HUnlock(handle_);
    const bool resized = SetHandleSize(handle_, GetHandleSize(handle_) + delta) == 0;
    data_ = HLock(handle_);
    return resized;
}

bool DrawGroup::InsertEntry(const uint8_t* group, const DrawGroupEntry& entry, int32_t position) {
    // An offset outlives the move that Resize may cause; the group pointer does not.
    const int32_t offset = GroupOffset(group);
    if (offset < 0 || position < 0) {
        return false;
    }
    const int32_t n = Word(data_ + offset);
    // A position past the end appends: with 3 entries, position 9 becomes 3.
    const int32_t at = offset + kDrawGroupGroupHeaderSize + (position < n ? position : n) * kDrawGroupEntrySize;
    const int32_t oldSize = Size();
    if (!Resize(kDrawGroupEntrySize)) {
        return false;
    }
    BlockMove(data_ + at, data_ + at + kDrawGroupEntrySize, oldSize - at);
    const int16_t words[6] = {entry.kind, entry.a, entry.b, entry.c, entry.x, entry.y};
    std::memcpy(data_ + at, words, kDrawGroupEntrySize);
    SetWord(offset, static_cast<int16_t>(n + 1));
    return true;
}

bool DrawGroup::RemoveEntry(const uint8_t* group, int32_t index) {
    const int32_t offset = GroupOffset(group);
    if (offset < 0 || index < 0 || index >= Word(data_ + offset)) {
        return false;
    }
    const int32_t at = offset + kDrawGroupGroupHeaderSize + index * kDrawGroupEntrySize;
    // The tail is closed up before the handle shrinks, or the cut would take the last entry
    // instead of the removed one.
    BlockMove(data_ + at + kDrawGroupEntrySize, data_ + at, Size() - at - kDrawGroupEntrySize);
    SetWord(offset, static_cast<int16_t>(Word(data_ + offset) - 1));
    return Resize(-kDrawGroupEntrySize);
}

bool DrawGroup::AppendGroup() {
    if (Size() < kDrawGroupHeaderSize) {
        return false;
    }
    const int32_t at = Size();
    if (!Resize(kDrawGroupGroupHeaderSize)) {
        return false;
    }
    // The new group has no entries and no direction bits, so FindGroup cannot return it until its
    // header is filled in.
    std::memset(data_ + at, 0, kDrawGroupGroupHeaderSize);
    SetWord(2, static_cast<int16_t>(GetGroupCount() + 1));
    return true;
}

bool DrawGroup::RemoveGroup(const uint8_t* group) {
    const int32_t offset = GroupOffset(group);
    int32_t length = 0;
    if (offset < 0 || !GroupFits(offset, &length)) {
        return false;
    }
    // length covers the group's header and entries; later groups slide down over them before the
    // shrink.
    BlockMove(data_ + offset + length, data_ + offset, Size() - offset - length);
    SetWord(2, static_cast<int16_t>(GetGroupCount() - 1));
    return Resize(-length);
}
