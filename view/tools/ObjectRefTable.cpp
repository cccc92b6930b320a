/*
 * Keeps one entry per handle in a flat vector searched linearly, so records can follow an object
 * across deletion and re-creation. Acquire and Release count holders, deletions arriving through
 * DoCommand mark entries gone, and Rebind points a handle at the new id and revives it.
 */
#include "view/tools/ObjectRefTable.h"

#include <algorithm>

#include "sim/tree/CommandCodes.h"

int16_t ObjectRefTable::DoCommand(int16_t code, int32_t argument) {
    if (code == kCmdObjectDeleted)
        MarkGone(static_cast<int16_t>(argument));
    return 0;
}

int32_t ObjectRefTable::Acquire(int16_t objectId) {
    // Gone entries are skipped: if object 7 is deleted and its id reused, acquiring 7 yields a
    // fresh handle while old holders keep theirs.
    auto it = std::find_if(mEntries.begin(), mEntries.end(),
                           [objectId](const Entry& entry) { return entry.objectId == objectId && !entry.gone; });
    if (it == mEntries.end()) {
        // The count starts at 0 because the shared increment below adds the first holder.
        mEntries.push_back(Entry{objectId, 0, mNextHandle++, false});
        // push_back may reallocate, so the iterator is taken again.
        it = mEntries.end() - 1;
    }
    ++it->count;
    return it->handle;
}

void ObjectRefTable::Release(int32_t handle) {
    auto it =
        std::find_if(mEntries.begin(), mEntries.end(), [handle](const Entry& entry) { return entry.handle == handle; });
    if (it == mEntries.end())
        return;
    if (it->count <= 1)
        mEntries.erase(it);
    else
        --it->count;
}

const ObjectRefTable::Entry* ObjectRefTable::Find(int32_t handle) const {
    if (handle == 0)
        return nullptr;
    for (const Entry& entry : mEntries) {
        if (entry.handle == handle)
            return &entry;
    }
    return nullptr;
}

ObjectRefTable::Entry* ObjectRefTable::Find(int32_t handle) {
    return const_cast<Entry*>(static_cast<const ObjectRefTable*>(this)->Find(handle));
}

int16_t ObjectRefTable::ObjectIdOf(int32_t handle) const {
    const Entry* entry = Find(handle);
    return entry != nullptr ? entry->objectId : 0;
}

void ObjectRefTable::Rebind(int32_t handle, int16_t objectId) {
    if (Entry* entry = Find(handle)) {
        entry->objectId = objectId;
        entry->gone = false;
    }
}

bool ObjectRefTable::IsLive(int32_t handle) const {
    const Entry* entry = Find(handle);
    return entry != nullptr && !entry->gone;
}

void ObjectRefTable::MarkGone(int16_t objectId) {
    if (objectId == 0)
        return;
    // No early exit, since after a Rebind several entries can name the same id.
    for (Entry& entry : mEntries) {
        if (entry.objectId == objectId)
            entry.gone = true;
    }
}

int32_t ObjectRefTable::CountOf(int32_t handle) const {
    const Entry* entry = Find(handle);
    return entry != nullptr ? entry->count : 0;
}

ObjectRefTable& GetObjectRefTable() {
    static ObjectRefTable table;
    return table;
}
