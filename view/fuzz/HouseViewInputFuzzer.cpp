// libFuzzer target: the house view's outside inputs. The input is read as an "ambient.txt" file, as
// the terrain's slope shades 'LGHT' 128 and as the view's saved record of either version; a record that cannot be read
// must say so, and what is read must lie in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "sim/save/ReconStream.h"
#include "view/AmbientFile.h"
#include "view/HouseViewRecord.h"
#include "view/SlopeShadeTable.h"

namespace {

// One scratch file per process, so that parallel runs never share it; gone when the process ends.
struct ScratchFile {
    ~ScratchFile() {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ambient-fuzz-" + std::to_string(std::random_device{}()) + ".txt");
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFile scratch;
    {
        std::ofstream out(scratch.path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const AmbientReading reading = ReadAmbientFile(scratch.path.string());
    if ((reading.colour >> 24) != 0xFF)
        std::abort();

    // Any table read whole answers every lookup from inside itself; a refused one says why.
    SlopeShadeTable shades;
    if (shades.LoadBytes(data, size, "fuzz")) {
        for (int32_t i = -300; i <= 300; i += 7)
            (void)shades.Lookup(i, -i);
    } else if (shades.Problem().empty()) {
        std::abort();
    }

    for (const uint32_t version : {8u, ReconStream::kSaveVersion}) {
        std::vector<uint8_t> bytes(data, data + size);
        ReconStream stream(bytes.data(), static_cast<int32_t>(bytes.size()), ReconStream::kRead, 0);
        HouseViewRecord record;
        try {
            record.Transfer(stream, version);
        } catch (const ReconError&) {
            continue;
        }
        if (record.zoom < 1 || record.zoom > 3 || record.rotation < 0 || record.rotation > 3 ||
            (record.wallMode && record.cutawayMode))
            std::abort();
    }
    return 0;
}
