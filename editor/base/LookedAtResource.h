// A resource read only to be looked at. It is given back when this goes, but only when it was loaded
// for the look: a handle the game or another window already holds stays loaded and untouched, since
// giving it back would dispose of data they still use.
#pragma once

#include <cstdint>

#include "resfile/base/MacHandle.h"
#include "resfile/swap/ByteSwap.h"

class iResFile;

class LookedAtResource {
public:
    static LookedAtResource ById(iResFile* file, uint32_t type, int16_t id, SwapProc swap);
    static LookedAtResource ByIndex(iResFile* file, uint32_t type, int16_t index, SwapProc swap);
    ~LookedAtResource();
    LookedAtResource(LookedAtResource&& other) noexcept;
    LookedAtResource(const LookedAtResource&) = delete;
    LookedAtResource& operator=(const LookedAtResource&) = delete;
    LookedAtResource& operator=(LookedAtResource&&) = delete;

    // Null when the resource could not be read.
    MacHandle* Get() const { return mHandle; }
    // Whether the handle is given back when this goes (it was not held before).
    bool IsOwn() const { return mOwn; }

private:
    LookedAtResource(iResFile* file, MacHandle* handle, bool own) : mFile(file), mHandle(handle), mOwn(own) {}

    iResFile* mFile;
    MacHandle* mHandle;
    bool mOwn;
};
