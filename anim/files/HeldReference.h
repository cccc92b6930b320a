// A reference-counted object made and held for one scope: the holder takes a reference when it makes the
// object and gives it back when the scope ends, so the object goes unless someone else took one too.
#pragma once

template <typename T>
struct HeldReference {
    T* object;
    HeldReference() : object(new T) { object->AddRef(); }
    ~HeldReference() { object->Release(); }
    HeldReference(const HeldReference&) = delete;
    HeldReference& operator=(const HeldReference&) = delete;
};
