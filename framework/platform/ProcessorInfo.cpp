/*
 * Identifies the processor through CPUID and measures its clock rate. The type query reads the
 * family and, on the way, sets a process-wide vendor flag that it then folds into bit 15; the
 * speed measurement strips that bit again to pick a cycle figure and a list of standard
 * frequencies. The rate comes from the time-stamp counter or from a timed loop, both held against
 * the real-time counter, and is then rounded to a standard frequency. The text functions at the
 * end are built on these queries.
 */
#include "framework/platform/ProcessorInfo.h"

#include <atomic>
#include <cstring>

#include "host/Processor.h"

namespace {

// Starts false and is only ever set, by the vendor check in GetCpuFamilyByCpuid; until that has
// run, false says nothing about the vendor.
std::atomic<bool> gNotGenuineIntel{false};

// Cycles per iteration of the timing loop by processor type 0 to 11.
constexpr uint32_t kLoopCycles[12] = {0, 0, 0, 115, 47, 43, 38, 38, 38, 38, 38, 38};
constexpr uint32_t kLoopIterations = 4000;

// One family's list: only the first `count` entries of `mhz` are valid, the rest are zero. They
// must ascend, because NormaliseMHz takes the first one that fits.
struct StandardFrequencies {
    uint16_t type;
    uint32_t tolerance;
    uint32_t count;
    uint32_t mhz[11];
};
constexpr StandardFrequencies kStandardFrequencies[] = {
    {3, 2, 5, {16, 20, 25, 33, 40}},
    {4, 4, 6, {25, 33, 50, 66, 75, 100}},
    {5, 5, 11, {60, 66, 75, 90, 100, 120, 133, 150, 166, 185, 200}},
    {6, 5, 9, {133, 150, 167, 185, 200, 220, 240, 266, 300}},
};

constexpr const char* kCpuNames[] = {"8086/8088",   "80186", "80286", "80386", "80486", "Pentium",
                                     "Pentium Pro", "80786", "80886", "80986", "80986+"};

// Counter ticks to microseconds, rounded half up as the timing runs do.
uint32_t TicksToMicroseconds(int64_t ticks, int64_t frequency) {
    // Multiplying by 100000 and dividing by a tenth of the frequency equals multiplying by 1000000
    // and dividing by the whole: 1000 ticks at 10000000 per second give 100000000 / 1000000 = 100.
    // The frequency must be at least 10, or the tenth is zero; MeasureCpuSpeed checks that.
    const uint64_t scaled = static_cast<uint64_t>(ticks) * 100000;
    const uint64_t tenth = static_cast<uint64_t>(frequency / 10);
    uint64_t us = scaled / tenth;
    if (scaled % static_cast<uint64_t>(frequency) > static_cast<uint64_t>(frequency) / 2)
        ++us;
    return static_cast<uint32_t>(us);
}

// Cycles per microsecond are MHz. The quotient goes up when the remainder exceeds half the divisor
// (integer halving): 5 / 3 gives 2, while 5 / 2 stays 2. A run too short to measure gives 0
// instead of a division by zero.
uint32_t RoundedDivide(uint32_t cycles, uint32_t us) {
    if (us == 0)
        return 0;
    uint32_t quotient = cycles / us;
    if (cycles % us > us / 2)
        ++quotient;
    return quotient;
}

// Spins until the counter is at least `ticks` past `from`; returns the reading that got there.
int64_t WaitPast(int64_t from, int64_t ticks) {
    int64_t now = host::ReadRealTimeCounter();
    while (now - from < ticks)
        now = host::ReadRealTimeCounter();
    return now;
}

// The clock from the time-stamp counter against the real-time counter: passes of about a thousand
// ticks until three running results agree. Returns the measured MHz and fills the last run.
uint32_t MeasureByTimeStamp(int64_t frequency, CpuSpeedRecord& record) {
    uint32_t current = 0, previous = 0, beforePrevious = 0, total = 0;
    for (uint32_t pass = 1;; ++pass) {
        beforePrevious = previous;
        previous = current;
        const int64_t first = host::ReadRealTimeCounter();
        const int64_t t0 = WaitPast(first, 50);
        // Each cycle reading directly follows the tick reading it belongs to, so both differences
        // span nearly the same stretch of time.
        const uint64_t c0 = host::ReadTimeStampCounter();
        const int64_t t1 = WaitPast(t0, 1000);
        const uint64_t c1 = host::ReadTimeStampCounter();
        record.rawCycles = static_cast<uint32_t>(c1 - c0);
        record.microseconds = TicksToMicroseconds(t1 - t0, frequency);
        current = RoundedDivide(record.rawCycles, record.microseconds);
        total = current + previous + beforePrevious;
        // The older results start at 0, so the total covers three real measurements only from the
        // third pass on.
        if (pass < 3)
            continue;
        // Readings that never settle end here, and the last three are averaged as they are.
        if (pass >= 20)
            break;
        // Compares three times the value with the total, which avoids a division: a result is
        // close when it lies within 1 MHz of the average.
        auto close = [total](uint32_t value) {
            const int64_t difference = static_cast<int64_t>(value) * 3 - static_cast<int64_t>(total);
            return difference <= 3 && difference >= -3;
        };
        if (close(current) && close(previous) && close(beforePrevious))
            break;
    }
    // Rounds the average to the nearest: a total of 899 leaves remainder 2, becomes 900 and gives
    // 300.
    if (total / 3 != (total + 1) / 3)
        ++total;
    return total / 3;
}

// One bit scan of 0x80000000 and a decrement per iteration; the value is volatile so that the scan
// is really done every time.
void RunTimedLoop() {
    volatile uint32_t value = 0x80000000u;
    volatile uint32_t sink = 0;
    for (uint32_t i = kLoopIterations; i != 0; --i)
        sink = static_cast<uint32_t>(__builtin_ctz(value));
    (void)sink;
}

// Derives the clock from a loop whose cycle cost is taken as known: `cycles` divided by the
// microseconds it took. Families below 3 return 0 and leave the record untouched.
uint32_t MeasureByLoop(uint16_t family, uint32_t cycles, int64_t frequency, CpuSpeedRecord& record) {
    if (family < 3)
        return 0;
    int64_t fastest = -1;
    for (int run = 0; run < 10; ++run) {
        const int64_t start = host::ReadRealTimeCounter();
        RunTimedLoop();
        const int64_t ticks = host::ReadRealTimeCounter() - start;
        // Interruptions can only lengthen a run, so the shortest of the ten is the closest to the
        // true cost; -1 marks that there is none yet.
        if (fastest < 0 || ticks < fastest)
            fastest = ticks;
    }
    record.rawCycles = cycles;
    record.microseconds = TicksToMicroseconds(fastest, frequency);
    return RoundedDivide(cycles, record.microseconds);
}

}  // namespace

bool HasCpuid() {
    return host::HasCpuid();
}

bool IsNotGenuineIntel() {
    return gNotGenuineIntel.load();
}

uint16_t GetCpuFamilyByCpuid() {
    const host::CpuidRegisters vendor = host::Cpuid(0);
    // The vendor text lies in EBX, EDX, ECX, in that order, and has no terminating zero, hence the
    // fixed-length compare.
    char name[12];
    std::memcpy(name, &vendor.ebx, 4);
    std::memcpy(name + 4, &vendor.edx, 4);
    std::memcpy(name + 8, &vendor.ecx, 4);
    if (std::memcmp(name, "GenuineIntel", sizeof name) != 0)
        gNotGenuineIntel = true;
    if (vendor.eax < 1)
        return kCpuNoFamily;
    // The family is bits 8 to 11: 0x306A9 gives 6. The extended family field is not added, so the
    // result is at most 15.
    return static_cast<uint16_t>((host::Cpuid(1).eax >> 8) & 0xF);
}

uint16_t GetCpuType() {
    // Every processor this program runs on has CPUID; without it the oldest family that still runs a
    // 32-bit program, the 80486, is assumed.
    uint16_t type = HasCpuid() ? GetCpuFamilyByCpuid() : 4;
    // Tested only after the family query above, which is what sets the flag.
    if (gNotGenuineIntel)
        type |= kCpuNotGenuineIntel;
    return type;
}

uint16_t GetCpuSignature() {
    // Puts the family where leaf 1 has it, in bits 8 to 11: type 4 gives 0x0400.
    if (!HasCpuid())
        return static_cast<uint16_t>(GetCpuType() << 8);
    return static_cast<uint16_t>(host::Cpuid(1).eax);
}

uint32_t GetCpuFeatures() {
    return HasCpuid() ? host::Cpuid(1).edx : 0;
}

// For type 5, 131 passes over 120 (120 + 5 is less) and becomes 133; 206 lies beyond 200 + 5 and
// is returned unchanged.
uint32_t NormaliseMHz(uint16_t type, uint32_t mhz) {
    for (const StandardFrequencies& row : kStandardFrequencies) {
        if (row.type != type)
            continue;
        for (uint32_t i = 0; i < row.count; ++i)
            if (row.mhz[i] + row.tolerance >= mhz)
                return row.mhz[i];
        return mhz;
    }
    return mhz;
}

CpuSpeedRecord MeasureCpuSpeed(uint32_t cyclesPerIteration) {
    CpuSpeedRecord record;
    // Every x86 is measured, whoever made it: the not-genuine-Intel bit only marks the vendor.
    const uint16_t family = GetCpuType() & static_cast<uint16_t>(~kCpuNotGenuineIntel);
    const uint32_t features = GetCpuFeatures();
    uint32_t cycles = 0;
    // Types above 11, the no-family value among them, share the last figure. Type 5 gives 43 *
    // 4000 = 172000 cycles.
    if (cyclesPerIteration == 0)
        cycles = kLoopCycles[family < 12 ? family : 11] * kLoopIterations;
    else if (cyclesPerIteration <= 150)
        cycles = cyclesPerIteration * kLoopIterations;
    else
        return record;
    const int64_t frequency = host::RealTimeCounterFrequency();
    if (frequency < 10)
        return record;
    // A figure given by the caller forces the loop even when there is a time-stamp counter, since
    // only the loop uses it.
    if ((features & kCpuFeatureTimeStamp) != 0 && cyclesPerIteration == 0)
        record.measuredMHz = MeasureByTimeStamp(frequency, record);
    else
        record.measuredMHz = MeasureByLoop(family, cycles, frequency, record);
    record.normalisedMHz = NormaliseMHz(family, record.measuredMHz);
    return record;
}

uint16_t GetCpuTypeClamped() {
    const uint16_t family = GetCpuType() & static_cast<uint16_t>(~kCpuNotGenuineIntel);
    return family > 10 ? 10 : family;
}

// The clamp keeps the index inside the eleven names, also for a type that still carries bit 15.
const char* CpuNameOfType(uint16_t type) {
    return kCpuNames[type > 10 ? 10 : type];
}

bool GetCpuName(cQLString& out) {
    out = CpuNameOfType(GetCpuTypeClamped());
    return true;
}

// Nothing is cached: each call measures again and keeps the calling thread spinning meanwhile.
uint32_t GetCpuMHz() {
    return MeasureCpuSpeed(0).normalisedMHz;
}

void GetCpuMHzText(cIJXString& out) {
    out.Sprintf("%ld Mhz.", static_cast<long>(GetCpuMHz()));
}

bool HasMMX() {
    return (GetCpuFeatures() & kCpuFeatureMmx) != 0;
}

// Without CPUID the feature mask is 0, so all three lines say that the feature is missing.
void GetCpuFeatureText(cQLString& out) {
    const uint32_t features = GetCpuFeatures();
    out = "";
    out.Append((features & kCpuFeatureMmx) != 0 ? "CPU has MMX.\n" : "CPU doesn't have MMX.\n");
    out.Append((features & kCpuFeatureFpu) != 0 ? "CPU has an FPU.\n" : "CPU doesn't have an FPU.\n");
    out.Append((features & kCpuFeatureTimeStamp) != 0 ? "CPU has Time Stamp instruction.\n"
                                                      : "CPU doesn't have Time Stamp instruction.\n");
}

// Takes as long as a speed measurement. The feature text already ends in a newline, so the summary
// closes with an empty line.
void GetSystemSummary(cIJXString& out) {
    cQLString name, mhz, features;
    GetCpuName(name);
    GetCpuMHzText(mhz);
    GetCpuFeatureText(features);
    out.Sprintf("%s, %s\n%s\n", name.GetCString(), mhz.GetCString(), features.GetCString());
}
