// Movable global memory and private heaps, as the Win32 functions of the same names offer them.
// Global memory never moves here (a block keeps its address for life); the handle and lock count are
// kept so that the callers' pairing of Lock and Unlock, and their failures, behave as on Windows.
#pragma once

#include <cstddef>

#include "host/Handles.h"

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;

// Null when the memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// Null on success; the handle itself when it names no block.
HGLOBAL GlobalFree(HGLOBAL memory);
// The same handle (blocks do not move), or null when it names no block or the memory cannot be had.
// With GMEM_ZEROINIT the bytes added at the end read 0.
HGLOBAL GlobalReAlloc(HGLOBAL memory, size_t bytes, UINT flags);
// The block's address (its lock count goes up), or null when the handle names no block.
void* GlobalLock(HGLOBAL memory);
// TRUE while the block stays locked, FALSE when it is unlocked now (or was not locked: ERROR_NOT_LOCKED).
BOOL GlobalUnlock(HGLOBAL memory);
// The handle of the block at `pointer` (its first byte), or null.
HGLOBAL GlobalHandle(const void* pointer);
// The block's size in bytes, or 0 when the handle names no block.
size_t GlobalSize(HGLOBAL memory);
constexpr DWORD ERROR_NOT_LOCKED = 158;

constexpr DWORD HEAP_NO_SERIALIZE = 0x00000001;
constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;

// A private heap: every block it gave is released with it. Null when it cannot be made.
HANDLE HeapCreate(DWORD options, size_t initialSize, size_t maximumSize);
BOOL HeapDestroy(HANDLE heap);
// Null when the heap is not one or the memory cannot be had.
void* HeapAlloc(HANDLE heap, DWORD flags, size_t bytes);
// FALSE when the heap is not one or the block is not one of its blocks.
BOOL HeapFree(HANDLE heap, DWORD flags, void* block);
