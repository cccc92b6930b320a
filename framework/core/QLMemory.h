// The framework's memory functions: blocks from the C++ run-time heap, movable global blocks by
// handle, private heaps, and byte-block moves, comparisons and fills. The handle and heap functions
// report a failure through the framework's ReportMemoryException, naming the failing call, and then
// return the system's failure value; nothing is thrown.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/Memory.h"

void* AllocMemory(size_t bytes);
void* ReallocMemory(void* pointer, size_t bytes);
void FreeMemory(void* pointer);
// The size of the locked global block that `pointer` starts.
size_t GetPointerSize(const void* pointer);

// A zero-filled movable block.
HGLOBAL AllocHandle(size_t bytes);
// Null on success.
HGLOBAL FreeHandle(HGLOBAL handle);
void ReallocHandle(HGLOBAL handle, size_t bytes);
void* LockHandle(HGLOBAL handle);
BOOL UnlockHandle(HGLOBAL handle);
HGLOBAL RecoverHandle(const void* pointer);
size_t GetGlobalHandleSize(HGLOBAL handle);

// A growable heap for one thread at a time.
HANDLE CreatePrivateHeap();
bool DestroyPrivateHeap(HANDLE heap);
void* AllocFromHeap(HANDLE heap, size_t bytes);
bool FreeToHeap(HANDLE heap, void* pointer);

// Copies `bytes` bytes; the blocks may overlap. Returns the destination.
void* MoveBlock(void* destination, const void* source, size_t bytes);
// -1, 0 or 1, comparing the bytes as unsigned values up to the first difference.
int CompareBlocks(const void* first, const void* second, size_t bytes);
// Returns the pointer.
void* FillBytes(void* pointer, uint8_t value, size_t bytes);
