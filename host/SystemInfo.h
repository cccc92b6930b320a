// What the system says about itself: the user's locale, the operating system's version and the
// physical memory. Read from the environment and /proc; there is no registry.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// The Windows locale id (LCID) of the user's language and region, from LC_ALL, LC_MESSAGES or LANG
// (the first one set): "fr_FR.UTF-8" gives 0x040C. A locale with no Windows counterpart, "C" and
// "POSIX" give US English, 0x0409.
uint32_t GetUserDefaultLCID();
// The same for one locale text; exposed for the tests.
uint32_t LcidForLocaleName(const std::string& name);

// The Windows packed version value: major version in the low byte, minor in the next, the top bit set
// for the Windows 95 family. Linux reports its kernel's major and minor release (from
// /proc/sys/kernel/osrelease) as a Windows NT family version.
uint32_t GetVersion();

struct MemoryStatus {
    uint64_t totalPhysical = 0;      // bytes
    uint64_t availablePhysical = 0;  // bytes
};
// From /proc/meminfo (MemTotal and MemAvailable); zeros when it cannot be read.
MemoryStatus GlobalMemoryStatus();
// The same from the text of a meminfo file; exposed for the tests.
MemoryStatus ParseMemInfo(const std::string& text);

}  // namespace host
