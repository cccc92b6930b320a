/*
 * Wraps the C run-time heap, movable global blocks and private heaps. Failures of the calls that
 * go through ReportMemoryFailure are shown and then still returned where there is a result, so
 * callers must test it. The run-time heap functions, FreeHandle, UnlockHandle and the size queries
 * report nothing.
 */
#include "framework/core/QLMemory.h"

#include <cstdlib>
#include <cstring>

#include "framework/core/cIJXFrameWork.h"
#include "framework/core/cQLMemoryException.h"

namespace {

// Shows the failure through the framework (a box naming the call) and hands the failure value back.
template <typename Result>
Result ReportMemoryFailure(const char* callName, Result result) {
    // The exception lives on the stack, so it is valid only during the report. With no framework
    // object, the returned value is the only sign of failure.
    cQLMemoryException exception{cQLString(callName)};
    if (GetFrameWorkInterface() != nullptr)
        GetFrameWorkInterface()->ReportMemoryException(&exception);
    return result;
}

}  // namespace

void* AllocMemory(size_t bytes) {
    return std::malloc(bytes);
}

// On failure the result is null and the old block stays allocated, so keep the old pointer until
// the result has been tested.
void* ReallocMemory(void* pointer, size_t bytes) {
    return std::realloc(pointer, bytes);
}

void FreeMemory(void* pointer) {
    std::free(pointer);
}

size_t GetPointerSize(const void* pointer) {
    return GlobalSize(GlobalHandle(pointer));
}

HGLOBAL AllocHandle(size_t bytes) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    return handle != nullptr ? handle : ReportMemoryFailure("AllocHandle", handle);
}

HGLOBAL FreeHandle(HGLOBAL handle) {
    return GlobalFree(handle);
}

// Returns nothing, so the report is the only sign of failure; the old block then remains as it
// was.
void ReallocHandle(HGLOBAL handle, size_t bytes) {
    if (GlobalReAlloc(handle, bytes, GMEM_MOVEABLE | GMEM_ZEROINIT) == nullptr)
        ReportMemoryFailure("ReallocHandle", 0);
}

void* LockHandle(HGLOBAL handle) {
    void* pointer = GlobalLock(handle);
    return pointer != nullptr ? pointer : ReportMemoryFailure("LockHandle", pointer);
}

// GlobalUnlock also returns zero when the last lock is released, so a zero here is not by itself a
// failure.
BOOL UnlockHandle(HGLOBAL handle) {
    return GlobalUnlock(handle);
}

HGLOBAL RecoverHandle(const void* pointer) {
    HGLOBAL handle = GlobalHandle(pointer);
    return handle != nullptr ? handle : ReportMemoryFailure("RecoverHandle", handle);
}

size_t GetGlobalHandleSize(HGLOBAL handle) {
    return GlobalSize(handle);
}

HANDLE CreatePrivateHeap() {
    HANDLE heap = HeapCreate(HEAP_NO_SERIALIZE, 0, 0);
    return heap != nullptr ? heap : ReportMemoryFailure("", heap);
}

bool DestroyPrivateHeap(HANDLE heap) {
    return HeapDestroy(heap) ? true : ReportMemoryFailure("", false);
}

// Unlike AllocHandle, this does not clear the block: no zeroing flag is passed.
void* AllocFromHeap(HANDLE heap, size_t bytes) {
    void* pointer = HeapAlloc(heap, 0, bytes);
    return pointer != nullptr ? pointer : ReportMemoryFailure("", pointer);
}

bool FreeToHeap(HANDLE heap, void* pointer) {
    return HeapFree(heap, 0, pointer) ? true : ReportMemoryFailure("", false);
}

void* MoveBlock(void* destination, const void* source, size_t bytes) {
    // Overlapping blocks are copied as if through a buffer, whichever way they overlap.
    return std::memmove(destination, source, bytes);
}

int CompareBlocks(const void* first, const void* second, size_t bytes) {
    const int result = std::memcmp(first, second, bytes);
    // memcmp promises only the sign, so a result such as -5 is reduced to -1.
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

void* FillBytes(void* pointer, uint8_t value, size_t bytes) {
    return std::memset(pointer, value, bytes);
}
