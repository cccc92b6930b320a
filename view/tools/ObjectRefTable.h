// Stable handles for world objects, which the undo records hold instead of object ids: deleting an
// object and making it again (undoing a sale, redoing a purchase) gives it a new id, and rebinding the
// handle makes every record that holds it name the new object. Handles count from 1 and are never reused.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/tree/Commander.h"

// The table hears every deletion (kCmdObjectDeleted): the handles naming the deleted id are marked gone,
// so that a record never acts on another object that later takes the same id.
class ObjectRefTable : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t argument) override;

    // The handle of the object's entry (a new entry when it has none), with one more holder.
    int32_t Acquire(int16_t objectId);
    // One holder fewer; the last one removes the entry. Nothing for an unknown handle.
    void Release(int32_t handle);
    // 0 for handle 0 or a handle without an entry.
    int16_t ObjectIdOf(int32_t handle) const;
    // Names the new object; a handle marked gone is live again.
    void Rebind(int32_t handle, int16_t objectId);
    // The handle has an entry whose object was not deleted since it was acquired or rebound.
    bool IsLive(int32_t handle) const;
    // Every entry naming the id is marked gone (its id stays readable, for the record that makes the
    // object again).
    void MarkGone(int16_t objectId);

    // The holders of a handle, 0 when it has no entry.
    int32_t CountOf(int32_t handle) const;
    int32_t GetEntryCount() const { return static_cast<int32_t>(mEntries.size()); }

private:
    struct Entry {
        int16_t objectId;
        int32_t count;
        int32_t handle;
        bool gone;
    };
    const Entry* Find(int32_t handle) const;
    Entry* Find(int32_t handle);

    std::vector<Entry> mEntries;
    int32_t mNextHandle = 1;
};

// The one table of the game.
ObjectRefTable& GetObjectRefTable();
