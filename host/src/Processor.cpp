#include "host/Processor.h"

#include <chrono>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <x86intrin.h>
#define TOVIS_X86 1
#endif

namespace {

host::CpuidSource gCpuidSource = nullptr;

// Microseconds: fine enough that a timing run of a thousand ticks is measured to a thousandth.
constexpr int64_t kRealTicksPerSecond = 1000000;

}  // namespace

#ifdef TOVIS_X86

bool host::HasCpuid() {
    // The compiler's test toggles the ID flag on 32-bit x86; every 64-bit processor has CPUID.
    return __get_cpuid_max(0, nullptr) != 0;
}

host::CpuidRegisters host::Cpuid(uint32_t leaf) {
    if (gCpuidSource != nullptr)
        return gCpuidSource(leaf);
    CpuidRegisters registers;
    if (__get_cpuid(leaf, &registers.eax, &registers.ebx, &registers.ecx, &registers.edx) == 0)
        return CpuidRegisters{};
    return registers;
}

uint64_t host::ReadTimeStampCounter() {
    return __rdtsc();
}

#else

bool host::HasCpuid() {
    return true;
}

host::CpuidRegisters host::Cpuid(uint32_t leaf) {
    if (gCpuidSource != nullptr)
        return gCpuidSource(leaf);
    CpuidRegisters registers;
    if (leaf == 0) {
        // "NotAnX86CPU!" in the order EBX, EDX, ECX, little-endian.
        registers.eax = 1;
        registers.ebx = 0x41746F4E;  // "NotA"
        registers.edx = 0x3638586E;  // "nX86"
        registers.ecx = 0x21555043;  // "CPU!"
    } else if (leaf == 1) {
        registers.eax = 0x0600;  // family 6
        registers.edx = 0x1;     // an FPU, no time-stamp counter
    }
    return registers;
}

uint64_t host::ReadTimeStampCounter() {
    return 0;
}

#endif

void host::SetCpuidSource(CpuidSource source) {
    gCpuidSource = source;
}

int64_t host::ReadRealTimeCounter() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t host::RealTimeCounterFrequency() {
    return kRealTicksPerSecond;
}
