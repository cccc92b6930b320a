// libFuzzer target: the system facts the host reads as text. The input is the text of a meminfo file,
// a NUL, then a locale name as the environment would give it.
#include <cstdint>
#include <string>

#include "host/SystemInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const host::MemoryStatus status = host::ParseMemInfo(input.substr(0, split));
    (void)status;
    if (split != std::string::npos)
        (void)host::LcidForLocaleName(input.substr(split + 1));
    return 0;
}
