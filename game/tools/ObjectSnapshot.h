// What an undo record remembers of an object: a stable handle naming it, where it stood (a tile point or
// a slot of a container), its facing and its definition, enough to put it back or to make it again.
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"

class ObjectDefinition;

class ObjectSnapshot {
public:
    ObjectSnapshot() = default;
    ~ObjectSnapshot();
    ObjectSnapshot(const ObjectSnapshot&) = delete;
    ObjectSnapshot& operator=(const ObjectSnapshot&) = delete;

    // Takes the object (the lead of a group of parts) as it stands; nothing (false) when already taken.
    // An id of 0 gives an empty snapshot.
    bool Capture(int16_t objectId);
    // Deletes the object the handle names. False when that object was deleted meanwhile (its id may
    // name another object by now), so that nothing unrelated is deleted.
    bool Delete();
    // Makes the object again, rebinds the handle to it and puts it back; false (nothing left behind) when
    // it cannot be made or put back.
    bool Recreate();
    // Takes the object out of the world, turns it to the stored facing and places it where it stood.
    // False when the object or its container is gone, or it does not fit there.
    bool PlaceBack();
    // The object exists and faces otherwise than stored.
    bool FacingChanged() const;
    // A copy holding a handle of its own.
    void CopyFrom(const ObjectSnapshot& other);

    bool IsValid() const { return valid_ != 0; }
    int32_t GetHandle() const { return handle_; }
    // The object the handle names now (0 for none).
    int16_t GetObjectId() const;
    const WorldPoint& GetPosition() const { return position_; }
    int32_t GetFacing() const { return facing_; }
    int16_t GetContainerId() const { return container_; }
    int16_t GetSlot() const { return slot_; }
    ObjectDefinition* GetDefinition() const { return definition_; }

private:
    void ReleaseHandle();

    int32_t handle_ = 0;
    WorldPoint position_;
    int32_t facing_ = 0;
    int16_t container_ = 0;
    int16_t slot_ = 0;
    ObjectDefinition* definition_ = nullptr;
    uint8_t valid_ = 0;
};
