/*
 * Backs each CRITICAL_SECTION with a heap-allocated recursive mutex in its lock field: a thread
 * may enter again while inside and must leave as often. Initialization has to come first, and
 * deletion frees the mutex.
 */
#include <mutex>

#include "host/Threads.h"

namespace {
std::recursive_mutex* LockOf(CRITICAL_SECTION* section) {
    return static_cast<std::recursive_mutex*>(section->lock);
}
}  // namespace

void InitializeCriticalSection(CRITICAL_SECTION* section) {
    section->lock = new std::recursive_mutex();
}

void DeleteCriticalSection(CRITICAL_SECTION* section) {
    delete LockOf(section);
    section->lock = nullptr;
}

void EnterCriticalSection(CRITICAL_SECTION* section) {
    LockOf(section)->lock();
}

void LeaveCriticalSection(CRITICAL_SECTION* section) {
    LockOf(section)->unlock();
}

BOOL TryEnterCriticalSection(CRITICAL_SECTION* section) {
    return LockOf(section)->try_lock() ? TRUE : FALSE;
}
