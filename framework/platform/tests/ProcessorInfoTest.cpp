/*
 * Checks processor identification against what Linux reports in /proc/cpuinfo, and the clock
 * measurement against its own rounding rule. The processor type carries the family in its low bits
 * and a not-genuine-Intel flag in the top one, so the tests mask with 0x7FFF before comparing
 * families. The name and frequency rules are checked on every platform, the rest on x86 only. A
 * replaced CPUID source stays in a child process, so it cannot affect the other tests.
 */
#include "framework/platform/ProcessorInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "host/Processor.h"

namespace {

// The first value of a "key : value" line of /proc/cpuinfo; empty when there is none.
std::string CpuInfoValue(const std::string& key) {
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        // The names are padded before the colon, as in "vendor_id<tab>:", and would not equal the
        // key untrimmed. For an all-blank name the search gives npos, and npos + 1 is 0, so the
        // whole name is erased.
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name == key)
            return line.substr(line.find_first_not_of(" \t", colon + 1));
    }
    return "";
}

TEST(ProcessorInfoTest, StandardFrequenciesRoundTheMeasuredRate) {
    struct Case {
        uint16_t type;
        uint32_t measured, normalised;
    };
    // A rate close to a standard one for its type snaps to it: 97 on type 5 becomes 100, and 232
    // on type 6 becomes 240. Rates near none stay as measured, such as 310 and 2600. For type 4
    // the edge lies between 104 and 105, type 7 keeps its 97, and a measured 0 on type 5 still
    // comes out as 60.
    const Case cases[] = {{5, 97, 100},  {6, 232, 240}, {6, 310, 310}, {3, 10, 16},    {4, 104, 100},
                          {4, 105, 105}, {5, 0, 60},    {7, 97, 97},   {6, 2600, 2600}};
    for (const Case& c : cases)
        EXPECT_EQ(NormaliseMHz(c.type, c.measured), c.normalised) << c.type << " " << c.measured;
}

TEST(ProcessorInfoTest, NamesByClampedType) {
    EXPECT_STREQ(CpuNameOfType(0), "8086/8088");
    EXPECT_STREQ(CpuNameOfType(5), "Pentium");
    EXPECT_STREQ(CpuNameOfType(6), "Pentium Pro");
    // Types from 10 up share the last name, so a newer family never reads past the names.
    EXPECT_STREQ(CpuNameOfType(10), "80986+");
    EXPECT_STREQ(CpuNameOfType(15), "80986+");
}

#if defined(__i386__) || defined(__x86_64__)

TEST(ProcessorInfoTest, FamilyVendorAndFeaturesAgreeWithCpuinfo) {
    ASSERT_TRUE(HasCpuid());
    const std::string vendor = CpuInfoValue("vendor_id");
    const std::string family = CpuInfoValue("cpu family");
    ASSERT_FALSE(family.empty());
    const uint16_t type = GetCpuType();
    // The family field alone: processors past 15 report the rest in the extended family.
    const unsigned familyField = std::stoul(family) > 15 ? 15 : std::stoul(family);
    EXPECT_EQ(type & 0x7FFF, familyField);
    EXPECT_EQ((type & kCpuNotGenuineIntel) != 0, vendor != "GenuineIntel");
    EXPECT_EQ(IsNotGenuineIntel(), vendor != "GenuineIntel");
    // The signature holds the base family in bits 8 to 11; four bits end at 15, hence the cap
    // above.
    EXPECT_EQ((GetCpuSignature() >> 8) & 0xF, familyField);

    // The added spaces let each flag be matched as a whole word even at either end of the list, so
    // "mmx" is not found inside "mmxext".
    const std::string flags = " " + CpuInfoValue("flags") + " ";
    EXPECT_EQ((GetCpuFeatures() & kCpuFeatureFpu) != 0, flags.find(" fpu ") != std::string::npos);
    EXPECT_EQ((GetCpuFeatures() & kCpuFeatureTimeStamp) != 0, flags.find(" tsc ") != std::string::npos);
    EXPECT_EQ(HasMMX(), flags.find(" mmx ") != std::string::npos);

    cQLString text;
    GetCpuFeatureText(text);
    // Only the MMX line follows the machine; the other two are expected outright, so the test
    // needs a processor with an FPU and a time-stamp counter.
    EXPECT_EQ(std::string(text.GetCString()), std::string(HasMMX() ? "CPU has MMX.\n" : "CPU doesn't have MMX.\n") +
                                                  "CPU has an FPU.\n" + "CPU has Time Stamp instruction.\n");
    cQLString name;
    EXPECT_TRUE(GetCpuName(name));
    EXPECT_STREQ(name.GetCString(), CpuNameOfType(GetCpuTypeClamped()));
}

TEST(ProcessorInfoTest, EveryX86IsMeasured) {
    // Whoever made the processor, the time-stamp method gives a clock rate.
    const CpuSpeedRecord record = MeasureCpuSpeed(0);
    EXPECT_GT(record.measuredMHz, 0u);
    EXPECT_GT(record.microseconds, 0u);
    // The maker's flag is masked off first, since the rounding goes by the bare family.
    EXPECT_EQ(record.normalisedMHz, NormaliseMHz(GetCpuType() & 0x7FFF, record.measuredMHz));
    // The loop method with a figure of its own, and a figure out of range.
    EXPECT_GT(MeasureCpuSpeed(2).measuredMHz, 0u);
    // A figure out of range is answered with a record of zeros, so a caller has to check for a
    // rate of 0.
    const CpuSpeedRecord none = MeasureCpuSpeed(151);
    EXPECT_EQ(none.measuredMHz, 0u);
    EXPECT_EQ(none.rawCycles, 0u);

    // Another maker's processor of the same kind, played in a child process: the not-genuine-Intel
    // flag is never cleared.
    EXPECT_EXIT(
        {
            host::SetCpuidSource([](uint32_t leaf) {
                host::CpuidRegisters registers;
                // Leaf 0 gives the highest leaf in eax and the maker's twelve letters in ebx, edx
                // and ecx, in that order, lowest byte first: 0x41 is the "A".
                if (leaf == 0) {
                    registers.eax = 1;
                    registers.ebx = 0x68747541;  // "AuthenticAMD"
                    registers.edx = 0x69746E65;
                    registers.ecx = 0x444D4163;
                } else if (leaf == 1) {
                    // Bits 8 to 11 are 0xF, beyond the last named type, so the clamped type
                    // checked below is 10.
                    registers.eax = 0x0F00;  // family 15
                    registers.edx = kCpuFeatureFpu | kCpuFeatureTimeStamp;
                }
                return registers;
            });
            const bool marked = (GetCpuType() & kCpuNotGenuineIntel) != 0 && GetCpuTypeClamped() == 10;
            std::exit(marked && MeasureCpuSpeed(0).measuredMHz > 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");

    cQLString summary;
    GetSystemSummary(summary);
    // The numbers depend on the machine, so only the join between the speed line and the CPU line
    // is looked for.
    EXPECT_NE(std::string(summary.GetCString()).find(" Mhz.\nCPU "), std::string::npos) << summary.GetCString();
}

#endif

}  // namespace
