/*
 * Loads a resource through its file and frees it on destruction only if this load brought it in.
 */
#include "editor/base/LookedAtResource.h"

#include "resfile/files/iResFile.h"

LookedAtResource LookedAtResource::ById(iResFile* file, uint32_t type, int16_t id, SwapProc swap) {
    // Asked before the load, since afterwards the resource would count as loaded either way.
    const bool held = file->IsResourceLoaded(type, id) != 0;
    MacHandle* handle = file->GetResource(type, id, swap);
    return {file, handle, handle != nullptr && !held};
}

LookedAtResource LookedAtResource::ByIndex(iResFile* file, uint32_t type, int16_t index, SwapProc swap) {
    const bool held = file->IsIndResourceLoaded(type, index) != 0;
    MacHandle* handle = file->GetIndResource(type, index, swap);
    return {file, handle, handle != nullptr && !held};
}

LookedAtResource::LookedAtResource(LookedAtResource&& other) noexcept
    : mFile(other.mFile), mHandle(other.mHandle), mOwn(other.mOwn) {
    // The source gives up the handle and its ownership, so only one destructor frees the resource.
    other.mHandle = nullptr;
    other.mOwn = false;
}

LookedAtResource::~LookedAtResource() {
    if (mOwn && mHandle != nullptr)
        (void)mFile->FreeResource(mHandle);
}
