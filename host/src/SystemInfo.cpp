/*
 * Answers Windows questions about language, version and memory from the environment and /proc.
 * Reading is kept apart from parsing, so LcidForLocaleName and ParseMemInfo work on any text
 * passed to them. Without a usable language setting the answer is US English, and without a
 * readable kernel release the version is 0.
 */
#include "host/SystemInfo.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

struct LocaleId {
    const char* name;  // language, or language_REGION
    uint32_t lcid;
};

// The regional forms first: a language alone matches its main region.
constexpr LocaleId kLocaleIds[] = {
    {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409}, {"en_IE", 0x1809}, {"fr_BE", 0x080C},
    {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C}, {"nl_BE", 0x0813}, {"de_CH", 0x0807}, {"de_AT", 0x0C07}, {"it_CH", 0x0810},
    {"es_MX", 0x080A}, {"pt_PT", 0x0816}, {"nn_NO", 0x0814}, {"en", 0x0409},    {"fr", 0x040C},    {"de", 0x0407},
    {"it", 0x0410},    {"es", 0x0C0A},    {"nl", 0x0413},    {"da", 0x0406},    {"sv", 0x041D},    {"nb", 0x0414},
    {"no", 0x0414},    {"nn", 0x0814},    {"fi", 0x040B},    {"he", 0x040D},    {"ru", 0x0419},    {"pt", 0x0416},
    {"ja", 0x0411}};

constexpr uint32_t kUSEnglish = 0x0409;

}  // namespace

// The full name is tried before the language alone: "fr_CA.UTF-8" finds fr_CA and gives 0x0C0C,
// while "fr_FR" has no entry and falls back to "fr", 0x040C. "C" matches nothing and gives US
// English. Case matters.
uint32_t host::LcidForLocaleName(const std::string& name) {
    // "fr_FR.UTF-8@euro": the language and region before any code set or modifier.
    const std::string head = name.substr(0, name.find_first_of(".@"));
    const std::string language = head.substr(0, head.find('_'));
    for (const LocaleId& entry : kLocaleIds)
        if (head == entry.name)
            return entry.lcid;
    for (const LocaleId& entry : kLocaleIds)
        if (language == entry.name)
            return entry.lcid;
    return kUSEnglish;
}

uint32_t host::GetUserDefaultLCID() {
    // In POSIX order of precedence; a variable that is set but empty counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return LcidForLocaleName(value);
    }
    return kUSEnglish;
}

uint32_t host::GetVersion() {
    std::ifstream release("/proc/sys/kernel/osrelease");
    unsigned major = 0, minor = 0;
    std::string text;
    if (std::getline(release, text))
        std::sscanf(text.c_str(), "%u.%u", &major, &minor);
    // Major in the low byte and minor in the next, as Windows packs them: release 6.8 gives
    // 0x0806.
    return (major & 0xFFu) | ((minor & 0xFFu) << 8);
}

host::MemoryStatus host::ParseMemInfo(const std::string& text) {
    MemoryStatus status;
    std::istringstream lines(text);
    std::string key;
    uint64_t kilobytes = 0;
    std::string unit;
    while (lines >> key >> kilobytes) {
        // Eats the rest of the line, so the unit is not read as the next key. "MemTotal: 16384 kB"
        // gives 16384 * 1024 = 16777216 bytes. A line with no number after its key ends the loop,
        // and the values found so far stay.
        std::getline(lines, unit);
        if (key == "MemTotal:")
            status.totalPhysical = kilobytes * 1024;
        else if (key == "MemAvailable:")
            status.availablePhysical = kilobytes * 1024;
    }
    return status;
}

host::MemoryStatus host::GlobalMemoryStatus() {
    std::ifstream file("/proc/meminfo");
    std::stringstream text;
    text << file.rdbuf();
    return ParseMemInfo(text.str());
}
