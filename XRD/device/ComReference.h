// Keeping one reference of a counted object (DirectDraw and Direct3D objects, the library's own) in a slot.
#pragma once

// Adds a reference to the new object and releases the old one.
template <typename T>
void HoldReference(T*& slot, T* object) {
    if (object != nullptr)
        object->AddRef();
    if (slot != nullptr)
        slot->Release();
    slot = object;
}

// Releases the slot's object, if any, and empties the slot.
template <typename T>
void ReleaseReference(T*& slot) {
    if (slot != nullptr)
        slot->Release();
    slot = nullptr;
}
