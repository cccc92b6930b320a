// libFuzzer target: the input is an ini file such as "Tovis.ini" or "resources.ini". Every section is
// walked with its keys and values, and each key found is looked up again on its own.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/cQLIniFile.h"
#include "host/testing/ScratchFile.h"

// What was read, kept so that none of the reading is optimised away.
volatile uint32_t gSink = 0;

namespace {

struct Walk {
    std::vector<std::pair<cQLString, cQLString>> keys;
    uint32_t sum = 0;
};

void ReadEntry(const cQLString& section, const cQLString& key, const cQLString& value, cQLIniFile::UserData userData) {
    auto* walk = reinterpret_cast<Walk*>(userData);
    walk->sum += static_cast<uint32_t>(section.size() + key.size() + value.size());
    if (!key.empty() && walk->keys.size() < 64)
        walk->keys.emplace_back(section, key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile scratch("ini-fuzz", ".ini");
    scratch.Write(data, size);
    cQLIniFile ini(cQLString(scratch.path.string().c_str()));
    Walk walk;
    ini.GetSections(ReadEntry, reinterpret_cast<cQLIniFile::UserData>(&walk));
    for (const auto& [section, key] : walk.keys) {
        cQLString value;
        if (ini.GetValue(section, key, value))
            walk.sum += static_cast<uint32_t>(value.size());
    }
    gSink = walk.sum;
    return 0;
}
