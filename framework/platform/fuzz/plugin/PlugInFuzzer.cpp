// libFuzzer target: the input is a plug-in ini file. Everything the plug-in manager and the component
// host read from one is read: the names, the version numbers, the enabled switch, and the keys of the
// service, factory and component-library sections as class ids and library paths.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/core/cIJXCOM.h"
#include "framework/platform/cJXPlugIn.h"
#include "framework/platform/cJXPlugInManager.h"
#include "host/testing/ScratchFile.h"

// What was read, kept so that none of the reading is optimised away.
volatile uint32_t gSink = 0;

namespace {

bool ReadKey(const char* key, const char* value, void* userData) {
    auto* sum = static_cast<uint32_t*>(userData);
    *sum += ReadClassIdKey(key) + static_cast<uint32_t>(std::string(value).size());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile scratch("plugin-fuzz", ".ini");
    scratch.Write(data, size);
    cJXPlugIn plugIn(cQLString(scratch.path.string().c_str()), false);
    uint32_t sum = static_cast<uint32_t>(std::string(plugIn.GetNameCString()).size());
    sum += static_cast<uint32_t>(std::string(plugIn.GetCompanyNameCString()).size());
    for (uint32_t n = 0; n < 4; ++n)
        sum += static_cast<uint32_t>(plugIn.GetVersion(n));
    sum += plugIn.IsEnabled() ? 1 : 0;
    for (const char* section : {kAppServicesSection, kGameCommandFactoriesSection, kComponentSection})
        plugIn.EnumSection(section, ReadKey, &sum);
    cQLString value;
    plugIn.ReadValue(kPlugInAdminSection, kPlugInVersionKey, value);
    gSink = sum;
    return 0;
}
