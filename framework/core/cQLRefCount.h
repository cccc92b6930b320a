// Reference counting shared by every framework object. Each reference gained or lost is also
// counted by the module's component director, so that a module can tell whether it may unload.
#pragma once

#include <cstdint>

class cQLRefCount {
public:
    cQLRefCount() = default;
    // A copy starts with the source's count: copies of counted objects copy the count too.
    cQLRefCount(const cQLRefCount&) = default;
    cQLRefCount& operator=(const cQLRefCount&) = default;
    virtual ~cQLRefCount() = default;

    // RemoveRef; deletes the object when the count reaches 0.
    virtual uint32_t Release();
    // Count + 1 (and the module's live count).
    virtual uint32_t AddRef();
    // Count - 1 when above 0 (and the module's live count); 0 stays 0.
    virtual uint32_t RemoveRef();
    uint32_t GetRefCount() const { return mRefCount; }

private:
    uint32_t mRefCount = 0;
};
