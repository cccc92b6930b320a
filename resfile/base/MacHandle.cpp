/*
 * Each handle is a small heap record that owns a separate malloc block. NewHandle builds both or
 * neither, SetHandleSize swaps the block under an unchanged record, and DisposeHandle frees both.
 * Holders of the record therefore survive a resize, while holders of the data pointer do not.
 */
#include "resfile/base/MacHandle.h"

#include "resfile/base/NewHandleFill.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// malloc(0) may give null; a handle of size 0 still needs a valid data pointer.
uint8_t* AllocateBlock(int32_t size) {
    // A negative size would turn huge in the cast to size_t, so it fails here like exhausted
    // memory.
    if (size < 0) {
        return nullptr;
    }
    return static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : static_cast<size_t>(size)));
}

// Read at each NewHandle, so a change affects later handles only.
uint8_t gNewHandleFill = kDefaultNewHandleFill;

}  // namespace

void SetNewHandleFill(uint8_t fill) {
    gNewHandleFill = fill;
}

MacHandle* NewHandle(int32_t size) {
    auto* handle = new (std::nothrow) MacHandle{nullptr, 0};
    if (handle == nullptr) {
        return nullptr;
    }
    handle->data = AllocateBlock(size);
    if (handle->data == nullptr) {
        delete handle;
        return nullptr;
    }
    handle->size = size;
    std::memset(handle->data, gNewHandleFill, static_cast<size_t>(size));
    return handle;
}

void DisposeHandle(MacHandle* handle) {
    if (handle == nullptr) {
        return;
    }
    std::free(handle->data);
    delete handle;
}

uint8_t* HLock(MacHandle* handle) {
    return handle->data;
}

void HUnlock(MacHandle*) {}

int16_t HIsLocked(MacHandle*) {
    return 1;
}

int32_t GetHandleSize(const MacHandle* handle) {
    return handle == nullptr ? 0 : handle->size;
}

// The new block is obtained before the old one is freed, so a failure leaves the handle intact.
// Growing from 4 to 10 bytes copies 4 and zeroes 6; the new-handle fill is not used. Success
// replaces the block even at an equal size, so fetch the pointer from HLock again.
int16_t SetHandleSize(MacHandle* handle, int32_t newSize) {
    if (handle == nullptr) {
        return 1;
    }
    uint8_t* block = AllocateBlock(newSize);
    if (block == nullptr) {
        return 1;
    }
    const int32_t kept = newSize < handle->size ? newSize : handle->size;
    std::memcpy(block, handle->data, static_cast<size_t>(kept));
    if (newSize > kept) {
        std::memset(block + kept, 0, static_cast<size_t>(newSize - kept));
    }
    std::free(handle->data);
    handle->data = block;
    handle->size = newSize;
    return 0;
}

OSErr MemError() {
    return 0;
}

void BlockMove(const void* source, void* destination, int32_t count) {
    if (count > 0) {
        std::memmove(destination, source, static_cast<size_t>(count));
    }
}

void BlockSet(void* destination, uint8_t value, int32_t count) {
    if (count > 0) {
        std::memset(destination, value, static_cast<size_t>(count));
    }
}

int16_t BlockEqual(const void* first, const void* second, int32_t count) {
    // No bytes to compare counts as equal.
    if (count <= 0) {
        return 1;
    }
    return std::memcmp(first, second, static_cast<size_t>(count)) == 0 ? 1 : 0;
}
