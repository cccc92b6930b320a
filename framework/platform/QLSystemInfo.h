// What the system is: the operating system's version, the physical memory and the registered owner.
#pragma once

#include <cstdint>

#include "framework/core/cQLString.h"

// Windows 95 family and Windows NT family, as GetOSPlatform answers.
constexpr int32_t kOSPlatformWin95 = 3;
constexpr int32_t kOSPlatformNT = 4;

// "Windows %u.%u" for the Windows 95 family, else "Windows NT %u.%u"; true.
bool GetOSVersionText(cIJXString& out);
// 0 the major, 1 the minor version number, anything else -1.
int32_t GetOSVersionNumber(uint32_t which);
int32_t GetOSPlatform();
// Total and available physical memory in megabytes, each rounded up to a multiple of 4; true.
bool GetMemorySizes(uint32_t& totalMB, uint32_t& availableMB);
// Bytes to megabytes rounded up to a multiple of 4 (0 stays 0).
uint32_t MegabytesRoundedToFour(uint64_t bytes);
// The machine's registered owner, else `fallback`, else "Unknown User".
void GetRegisteredOwner(cQLString& out, const cQLString* fallback = nullptr);
