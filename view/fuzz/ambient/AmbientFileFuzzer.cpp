// libFuzzer target: the input is the people's ambient light file ("ambient.txt"). What is read is a
// colour with its alpha full; a file that cannot be read says why, naming the file, and leaves the
// default level.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/testing/ScratchFile.h"
#include "view/lighting/AmbientFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile scratch("ambient-fuzz", ".txt");
    if (!scratch.Write(data, size))
        return 0;
    const std::string path = scratch.path.string();
    const AmbientReading reading = ReadAmbientFile(path);
    constexpr uint32_t kDefault =
        0xFF000000u | kDefaultAmbientLevel << 16 | kDefaultAmbientLevel << 8 | kDefaultAmbientLevel;
    if ((reading.colour >> 24) != 0xFF)
        std::abort();
    if (!reading.error.empty() && (reading.colour != kDefault || reading.error.find(path) == std::string::npos))
        std::abort();
    return 0;
}
