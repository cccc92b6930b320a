// libFuzzer target: the input is a light set file. It is read, and what was read is saved and read
// back to the same records; the records kept as usable each have no fault, sixteen lights at most.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "XRD/lights/LightSet.h"
#include "XRD/lights/UsableLights.h"
#include "host/testing/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile scratch("lgt-fuzz", ".lgt");
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    LightSet set;
    if (set.Read(in) != XRD_OK)
        return 0;
    std::vector<std::string> faults;
    const LightSet usable = UsableLights(set, &faults);
    size_t lights = 0;
    for (const LightRecord& record : usable.Records()) {
        if (!LightRecordFault(record).empty())
            std::abort();
        lights += record.type != kLightRecordAmbient ? 1 : 0;
    }
    if (lights > 16 || usable.Count() + faults.size() < set.Count())
        std::abort();
    if (set.Save(scratch.path.string()) != XRD_OK)
        std::abort();
    LightSet::SetSearchPath(scratch.path.parent_path().string());
    LightSet again;
    if (again.LoadFromFileName(scratch.path.filename().string()) != XRD_OK || again.Count() != set.Count())
        std::abort();
    for (size_t n = 0; n < set.Count(); ++n) {
        if (std::memcmp(&set.Records()[n], &again.Records()[n], sizeof(LightRecord)) != 0)
            std::abort();
    }
    return 0;
}
