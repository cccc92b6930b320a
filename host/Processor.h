// The processor: CPUID, the time-stamp counter and a real-time counter to measure its clock against.
// On x86 these come from the compiler's intrinsics; on any other processor fixed answers stand in:
// CPUID answers leaves 0 and 1 with the vendor "NotAnX86CPU!" and a family-6 signature with an FPU
// and no time-stamp counter.
#pragma once

#include <cstdint>

namespace host {

struct CpuidRegisters {
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// Where CPUID answers come from: null for the processor itself. Tests play other processors with it.
using CpuidSource = CpuidRegisters (*)(uint32_t leaf);
void SetCpuidSource(CpuidSource source);

// Whether the processor takes the CPUID instruction (the ID flag of EFLAGS can be toggled).
bool HasCpuid();
// The registers CPUID gives for `leaf`; zeros for a leaf above the highest the processor has.
CpuidRegisters Cpuid(uint32_t leaf);
// The time-stamp counter; 0 where there is none.
uint64_t ReadTimeStampCounter();

// A counter of real time in its own ticks, and their number per second. Unlike
// QueryPerformanceCounter it runs under the headless back end too: a busy-wait on the manual clock
// would never end.
int64_t ReadRealTimeCounter();
int64_t RealTimeCounterFrequency();

}  // namespace host
