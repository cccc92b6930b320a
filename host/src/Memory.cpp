/*
 * Gives the Win32 global-memory and private-heap calls over the C heap. Global blocks are kept in
 * one table, indexed both by handle and by data address; a change must update the two maps
 * together, under the table's mutex. Private heaps are kernel objects behind handles, each with
 * its own set of blocks, and share nothing with the global table.
 */
#include "host/Memory.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <unordered_map>
#include <unordered_set>

namespace {

// The handle is this record's own address, so it stays the same when GlobalReAlloc moves the data.
// `size` is the size asked for, which may be 0 although one byte is allocated.
struct GlobalBlock {
    void* data;
    size_t size;
    uint32_t locks;
};

struct GlobalBlocks {
    std::mutex mutex;
    std::unordered_map<HGLOBAL, GlobalBlock*> byHandle;
    std::unordered_map<const void*, HGLOBAL> byAddress;
};

GlobalBlocks& Blocks() {
    static GlobalBlocks blocks;
    return blocks;
}

// The caller holds the mutex, and keeps it while it uses the record, since GlobalFree deletes it.
GlobalBlock* Find(HGLOBAL memory) {
    auto found = Blocks().byHandle.find(memory);
    return found != Blocks().byHandle.end() ? found->second : nullptr;
}

// A private heap. The blocks come from the C++ heap and are remembered so that a destroyed heap
// releases them and a foreign block is refused.
class Heap final : public host::KernelObject {
public:
    ~Heap() override {
        for (void* block : blocks)
            std::free(block);
    }
    std::unordered_set<void*> blocks;
};

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
    // malloc(0) may give null; a block of no bytes is still a block.
    void* data =
        (flags & GMEM_ZEROINIT) != 0 ? std::calloc(bytes == 0 ? 1 : bytes, 1) : std::malloc(bytes == 0 ? 1 : bytes);
    auto* block = data != nullptr ? new (std::nothrow) GlobalBlock{data, bytes, 0} : nullptr;
    // Covers both failures: no data, or no record for it (freeing null does nothing).
    if (block == nullptr) {
        std::free(data);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto handle = reinterpret_cast<HGLOBAL>(block);
    std::lock_guard lock(Blocks().mutex);
    Blocks().byHandle[handle] = block;
    Blocks().byAddress[data] = handle;
    return handle;
}

// Success is the null answer; failure gives the handle back. Outstanding locks don't hold the
// block.
HGLOBAL GlobalFree(HGLOBAL memory) {
    std::lock_guard lock(Blocks().mutex);
    GlobalBlock* block = Find(memory);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return memory;
    }
    Blocks().byHandle.erase(memory);
    Blocks().byAddress.erase(block->data);
    std::free(block->data);
    delete block;
    return nullptr;
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, size_t bytes, UINT flags) {
    std::lock_guard lock(Blocks().mutex);
    GlobalBlock* block = Find(memory);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* data = std::realloc(block->data, bytes == 0 ? 1 : bytes);
    // A failed realloc leaves the old data valid, so the record and both maps stay as they are.
    if (data == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Only growth is cleared: from 16 to 24 bytes, the 8 bytes from offset 16 on are zeroed.
    if ((flags & GMEM_ZEROINIT) != 0 && bytes > block->size)
        std::memset(static_cast<char*>(data) + block->size, 0, bytes - block->size);
    Blocks().byAddress.erase(block->data);
    block->data = data;
    block->size = bytes;
    Blocks().byAddress[data] = memory;
    return memory;
}

void* GlobalLock(HGLOBAL memory) {
    std::lock_guard lock(Blocks().mutex);
    GlobalBlock* block = Find(memory);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ++block->locks;
    return block->data;
}

// FALSE has several meanings, told apart by the last error. After two locks, the first unlock
// gives TRUE, the second FALSE with ERROR_SUCCESS, a third FALSE with ERROR_NOT_LOCKED.
BOOL GlobalUnlock(HGLOBAL memory) {
    std::lock_guard lock(Blocks().mutex);
    GlobalBlock* block = Find(memory);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (block->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--block->locks == 0) {
        SetLastError(ERROR_SUCCESS);
        return FALSE;
    }
    return TRUE;
}

// Matches only the start address of a block's current data, not a pointer into its middle.
HGLOBAL GlobalHandle(const void* pointer) {
    std::lock_guard lock(Blocks().mutex);
    auto found = Blocks().byAddress.find(pointer);
    if (found == Blocks().byAddress.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return found->second;
}

// An unknown handle and a block of no bytes both give 0.
size_t GlobalSize(HGLOBAL memory) {
    std::lock_guard lock(Blocks().mutex);
    GlobalBlock* block = Find(memory);
    return block != nullptr ? block->size : 0;
}

HANDLE HeapCreate(DWORD, size_t, size_t) {
    auto* heap = new (std::nothrow) Heap();
    if (heap == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return host::MakeHandle(heap);
}

BOOL HeapDestroy(HANDLE heap) {
    // CloseHandle takes handles of other kinds too, so the kind is checked first.
    if (host::LookUpHandleAs<Heap>(heap) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(heap);
}

// A heap is used by one thread at a time (its blocks are not guarded), as HEAP_NO_SERIALIZE asks.
void* HeapAlloc(HANDLE heap, DWORD flags, size_t bytes) {
    Heap* owner = host::LookUpHandleAs<Heap>(heap);
    if (owner == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* block =
        (flags & HEAP_ZERO_MEMORY) != 0 ? std::calloc(bytes == 0 ? 1 : bytes, 1) : std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    owner->blocks.insert(block);
    return block;
}

BOOL HeapFree(HANDLE heap, DWORD, void* block) {
    Heap* owner = host::LookUpHandleAs<Heap>(heap);
    // Erasing from the set is the ownership test: null or a block of another heap isn't found
    // there and doesn't reach free.
    if (owner == nullptr || owner->blocks.erase(block) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::free(block);
    return TRUE;
}
