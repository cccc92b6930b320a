// Reference counting shared by the DirectDraw and Direct3D objects: one reference at creation, and the
// object deletes itself when Release takes the last.
#pragma once

#include <cstdint>

class CountedObject {
public:
    CountedObject() = default;
    CountedObject(const CountedObject&) = delete;
    CountedObject& operator=(const CountedObject&) = delete;
    uint32_t AddRef() { return ++references_; }
    // At 0 the object deletes itself.
    uint32_t Release() {
        const uint32_t left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~CountedObject() = default;

private:
    uint32_t references_ = 1;
};
