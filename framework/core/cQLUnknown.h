// The usual implementation of cIJXUnknown: answers id 1 with itself and counts references in its
// cQLRefCount part. Both views (cIJXUnknown and cQLRefCount) count the same references.
#pragma once

#include "framework/core/InterfaceIds.h"
#include "framework/core/cIJXUnknown.h"
#include "framework/core/cQLRefCount.h"

class cQLUnknown : public cIJXUnknown, public cQLRefCount {
public:
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override;
    // RemoveRef; at 0 the object is deleted through the reference-count part's virtual destructor.
    uint32_t Release() override;

protected:
    // Answers `id` with `part` (adjusted interface pointer) and adds a reference.
    bool Answer(void** out, void* part) {
        *out = part;
        AddRef();
        return true;
    }
};

// For objects that are members of another object (or that their owner deletes): Release only
// lowers the count and never deletes. Used as `uint32_t Release() override { return RemoveRef(); }`.
