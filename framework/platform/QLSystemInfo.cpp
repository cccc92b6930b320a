/*
 * Answers questions about the system from the host's version word and memory status. The low byte
 * of the version word is the major number, the next byte the minor one, and the top bit tells the
 * Windows 95 family from NT.
 */
#include "framework/platform/QLSystemInfo.h"

#include "host/SystemInfo.h"

namespace {
constexpr uint32_t kWin95Family = 0x80000000u;
}

bool GetOSVersionText(cIJXString& out) {
    const uint32_t version = host::GetVersion();
    const unsigned major = version & 0xFF;
    const unsigned minor = (version >> 8) & 0xFF;
    if ((version & kWin95Family) != 0)
        out.Sprintf("Windows %u.%u", major, minor);
    else
        out.Sprintf("Windows NT %u.%u", major, minor);
    return true;
}

int32_t GetOSVersionNumber(uint32_t which) {
    const uint32_t version = host::GetVersion();
    if (which == 0)
        return static_cast<int32_t>(version & 0xFF);
    if (which == 1)
        return static_cast<int32_t>((version >> 8) & 0xFF);
    // A selector other than 0 (major) or 1 (minor) has no number.
    return -1;
}

int32_t GetOSPlatform() {
    return (host::GetVersion() & kWin95Family) != 0 ? kOSPlatformWin95 : kOSPlatformNT;
}

// Drops the fraction of a megabyte, then rounds up to a multiple of four: 510 gives (509 | 3) + 1
// = 512, while 512 stays 512. Less than one megabyte gives 0.
uint32_t MegabytesRoundedToFour(uint64_t bytes) {
    const uint32_t megabytes = static_cast<uint32_t>(bytes >> 20);
    return megabytes == 0 ? 0 : ((megabytes - 1) | 3) + 1;
}

bool GetMemorySizes(uint32_t& totalMB, uint32_t& availableMB) {
    const host::MemoryStatus status = host::GlobalMemoryStatus();
    totalMB = MegabytesRoundedToFour(status.totalPhysical);
    availableMB = MegabytesRoundedToFour(status.availablePhysical);
    return true;
}

void GetRegisteredOwner(cQLString& out, const cQLString* fallback) {
    // There is no registry here, so the owner is never found: the caller's fallback, or "Unknown User", stands in.
    out = fallback != nullptr ? *fallback : cQLString("Unknown User");
}
