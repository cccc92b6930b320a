// Relocatable-memory handles in the Mac manner. Resource files hand out their data as handles; the
// callers keep the lock-and-unlock habit although these blocks never move.
#pragma once

#include <cstdint>

struct MacHandle {
    uint8_t* data;
    int32_t size;
};

using OSErr = int32_t;

// A record and a data block of `size` bytes, every byte 0xA3; null when either allocation fails.
MacHandle* NewHandle(int32_t size);
void DisposeHandle(MacHandle* handle);
// The data pointer. Nothing is locked: the data moves only at SetHandleSize.
uint8_t* HLock(MacHandle* handle);
void HUnlock(MacHandle* handle);
int16_t HIsLocked(MacHandle* handle);
int32_t GetHandleSize(const MacHandle* handle);
// 0 on success; 1 when the handle is null or the new block cannot be had (the old one is kept).
[[nodiscard]] int16_t SetHandleSize(MacHandle* handle, int32_t newSize);
// Failures are reported through results only.
OSErr MemError();

// Copies as if through a temporary buffer, so overlapping ranges are safe.
void BlockMove(const void* source, void* destination, int32_t count);
void BlockSet(void* destination, uint8_t value, int32_t count);
int16_t BlockEqual(const void* first, const void* second, int32_t count);
