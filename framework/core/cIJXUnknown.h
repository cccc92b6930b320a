// The root interface of every framework object: interfaces are found by 32-bit id and reference
// counted. Interfaces are classes of pure virtual operations in a fixed slot order.
#pragma once

#include <cstdint>

class cIJXUnknown {
public:
    // True when the object offers interface `id`; `out` then holds it and one reference was added.
    // Otherwise false and `out` is left untouched.
    virtual bool QueryInterface(uint32_t id, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    // Objects are deleted through their cQLRefCount part, never through an interface pointer.
    ~cIJXUnknown() = default;
};
