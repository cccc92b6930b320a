// An object's draw group ('DGRP'): per view direction and zoom, the list of sprite entries the object
// is drawn from, in drawing order. A plain accessor over the resource's handle; it owns the handle only
// when it made it. Every walk is bounded by the handle's size, so a damaged resource yields fewer
// groups, never a read past its end.
#pragma once

#include "resfile/base/MacHandle.h"
#include "resfile/base/TypeCode.h"
#include "resfile/swap/DrawGroupSwap.h"

#include <cstdint>

// One sprite entry as stored (12 bytes).
struct DrawGroupEntry {
    // Kinds: a sprite frame, the object held in a container slot, entries that are not drawn.
    static constexpr int16_t kSprite = -3;
    static constexpr int16_t kHeldObject = -5;
    static constexpr int16_t kHidden = -2;
    static constexpr int16_t kSkipped = -1;
    static constexpr int16_t kSkippedToo = -4;

    int16_t kind = 0;
    int16_t a = 0;  // sprite id; the container slot of a held object
    int16_t b = 0;  // frame; the height (1/256 units) of a held object
    int16_t c = 0;  // drawing flags
    int16_t x = 0;  // screen pixels; 1/256 units for a held object
    int16_t y = 0;
};

class DrawGroup {
public:
    static constexpr uint32_t kDrawGroupResType = TypeCode("DGRP");
    static constexpr int16_t kCurrentVersion = 20000;
    static constexpr int16_t kMaxOffset = 500;

    DrawGroup() = default;
    // Borrows the handle.
    explicit DrawGroup(MacHandle* handle);
    ~DrawGroup();
    DrawGroup(const DrawGroup&) = delete;
    DrawGroup& operator=(const DrawGroup&) = delete;

    // Borrows another handle, dropping the current one.
    void Attach(MacHandle* handle);
    // Hands the handle back (and its ownership, when owned) and forgets it.
    MacHandle* Detach();
    // Drops the handle: disposed when owned, else only forgotten.
    void Release();
    // Forgets the handle without disposing it.
    void Clear();
    // Disposes the handle, owned or not.
    void Dispose();
    // An owned resource of version 20000 without groups.
    bool CreateEmpty();

    MacHandle* GetHandle() const { return handle_; }
    int16_t GetVersion() const;
    bool IsCurrentVersion() const;
    int16_t GetGroupCount() const;

    // Groups are pointers to their first byte; they stay good until the next edit.
    // The first group whose direction mask has bit (direction & 7) and whose zoom byte is the zoom.
    const uint8_t* FindGroup(int32_t direction, int32_t zoom) const;
    const uint8_t* GetGroup(int32_t index) const;
    // 0 as well when the pointer is not the start of a group.
    int32_t GetGroupIndex(const uint8_t* group) const;
    static int16_t GetEntryCount(const uint8_t* group);
    static uint8_t GetDirections(const uint8_t* group);
    static uint8_t GetZoom(const uint8_t* group);
    // Entry `index` of a group found through this accessor (so lying inside the resource).
    static DrawGroupEntry GetEntry(const uint8_t* group, int32_t index);
    static int32_t CountEntriesOfKind(const uint8_t* group, int16_t kind);
    // The structure holds together: counts that fit, pixel offsets within -500..500, at most one entry of
    // kind -1 and one of -2 per group, kinds -5..-1 or 0 and up.
    bool IsValid() const;

    // Editing.
    bool InsertEntry(const uint8_t* group, const DrawGroupEntry& entry, int32_t position);
    bool RemoveEntry(const uint8_t* group, int32_t index);
    bool AppendGroup();
    bool RemoveGroup(const uint8_t* group);
    bool Resize(int32_t delta);

private:
    int32_t Size() const { return handle_ != nullptr ? GetHandleSize(handle_) : 0; }
    // The offset of the group's first byte (and its index, when asked), -1 when it is not one.
    int32_t GroupOffset(const uint8_t* group, int32_t* index = nullptr) const;
    // The group at `offset` fits wholly; its byte length.
    bool GroupFits(int32_t offset, int32_t* length) const;
    void SetWord(int32_t offset, int16_t value);

    MacHandle* handle_ = nullptr;
    uint8_t* data_ = nullptr;
    bool owned_ = false;
};
