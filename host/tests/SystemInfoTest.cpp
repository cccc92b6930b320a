/*
 * Checks how the host answers Windows questions about locale, memory and version on Linux. Name
 * and memory parsing are fed fixed text, while the live calls are compared with the environment
 * the test sets or with what it reads from /proc itself. The locale test changes variables of the
 * whole process and puts them back at its end.
 */
#include "host/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(SystemInfoTest, LocaleNamesGiveTheirWindowsLocaleIds) {
    struct Case {
        const char* name;
        uint32_t lcid;
    };
    // Encoding and modifier are ignored, but the region counts: fr_FR is 0x040C and fr_BE 0x080C.
    // C, POSIX and unknown names give US English, 0x0409.
    const Case cases[] = {
        {"fr_FR.UTF-8", 0x040C}, {"fr_BE.UTF-8", 0x080C}, {"nl_BE", 0x0813}, {"de_AT.ISO-8859-1@euro", 0x0C07},
        {"en_GB.UTF-8", 0x0809}, {"en_US.UTF-8", 0x0409}, {"sv_SE", 0x041D}, {"pt_BR.UTF-8", 0x0416},
        {"C", 0x0409},           {"C.UTF-8", 0x0409},     {"POSIX", 0x0409}, {"", 0x0409},
        {"xx_YY", 0x0409},       {"ru_RU.KOI8-R", 0x0419}};
    for (const Case& c : cases)
        EXPECT_EQ(host::LcidForLocaleName(c.name), c.lcid) << c.name;
}

TEST(SystemInfoTest, TheUserLocaleFollowsTheEnvironmentInItsOrder) {
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    // The text is copied because changing the environment may invalidate getenv's pointers.
    // `saved` afterwards only tells unset from set.
    const std::string keep[3] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(host::GetUserDefaultLCID(), 0x0407u);
    // LC_ALL now outranks LC_MESSAGES, which outranked LANG above.
    setenv("LC_ALL", "it_IT", 1);
    EXPECT_EQ(host::GetUserDefaultLCID(), 0x0410u);
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        if (saved[i] != nullptr)
            setenv(names[i], keep[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST(SystemInfoTest, MemoryComesFromMeminfo) {
    const host::MemoryStatus parsed =
        host::ParseMemInfo("MemTotal:       24682164 kB\nMemFree:        13006800 kB\nMemAvailable:   20965868 kB\n");
    EXPECT_EQ(parsed.totalPhysical, 24682164ull * 1024);
    // Taken from MemAvailable, not MemFree, and turned from kB into bytes.
    EXPECT_EQ(parsed.availablePhysical, 20965868ull * 1024);
    EXPECT_EQ(host::ParseMemInfo("garbage").totalPhysical, 0u);

    std::ifstream file("/proc/meminfo");
    std::string key;
    uint64_t total = 0;
    file >> key >> total;
    ASSERT_EQ(key, "MemTotal:");
    const host::MemoryStatus status = host::GlobalMemoryStatus();
    EXPECT_EQ(status.totalPhysical, total * 1024);
    EXPECT_GT(status.availablePhysical, 0u);
    EXPECT_LE(status.availablePhysical, status.totalPhysical);
}

TEST(SystemInfoTest, TheVersionIsTheKernelsAsAnNTFamilyVersion) {
    std::ifstream file("/proc/sys/kernel/osrelease");
    unsigned major = 0, minor = 0;
    char dot = 0;
    file >> major >> dot >> minor;
    const uint32_t version = host::GetVersion();
    // A 6.8 kernel gives 0x0806 in the low 16 bits; the clear top bit marks the NT family.
    EXPECT_EQ(version & 0xFF, major);
    EXPECT_EQ((version >> 8) & 0xFF, minor);
    EXPECT_EQ(version & 0x80000000u, 0u);
}

}  // namespace
