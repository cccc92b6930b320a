// Which processor the program runs on: its family, whether it is a genuine Intel one, its feature
// flags and its clock rate rounded to the standard frequencies of its family, and texts that name
// and describe it.
#pragma once

#include <cstdint>

#include "framework/core/cQLString.h"

// Bit 15 of a processor type: the processor is not a genuine Intel one. The low bits hold the family.
constexpr uint16_t kCpuNotGenuineIntel = 0x8000;
// The family CPUID gives when the processor has no leaf 1.
constexpr uint16_t kCpuNoFamily = 0xFFFF;
constexpr uint16_t kCpuFamilyPentium = 5;
// Feature bits of CPUID leaf 1 (EDX).
constexpr uint32_t kCpuFeatureFpu = 1u << 0;
constexpr uint32_t kCpuFeatureTimeStamp = 1u << 4;
constexpr uint32_t kCpuFeatureMmx = 1u << 23;

struct CpuSpeedRecord {
    uint32_t rawCycles = 0;     // of the last timing run
    uint32_t microseconds = 0;  // that run took
    uint32_t measuredMHz = 0;
    uint32_t normalisedMHz = 0;
};

bool HasCpuid();
uint16_t GetCpuType();
// With CPUID the low 16 bits of EAX of leaf 1 (stepping, model, family, type).
uint16_t GetCpuSignature();
uint32_t GetCpuFeatures();
// `cyclesPerIteration` 0 takes the type's own figure (and the time-stamp counter when there is one);
// 1 to 150 times the iteration loop with that figure; anything else gives the zero record.
CpuSpeedRecord MeasureCpuSpeed(uint32_t cyclesPerIteration);
// The first standard frequency of the type's family within its tolerance of `mhz`; `mhz` itself
// when none is, or the family has no list.
uint32_t NormaliseMHz(uint16_t type, uint32_t mhz);
// The type without bit 15, at most 10.
uint16_t GetCpuTypeClamped();
bool GetCpuName(cQLString& out);
uint32_t GetCpuMHz();
void GetCpuMHzText(cIJXString& out);
bool HasMMX();
void GetCpuFeatureText(cQLString& out);
void GetSystemSummary(cIJXString& out);

// The name of a clamped type ("Pentium" for 5, "80986+" from 10 up).
const char* CpuNameOfType(uint16_t type);
// The family of CPUID leaf 1, or 0xFFFF when the processor reports no leaf 1; sets the process-wide
// not-genuine-Intel flag when the vendor is not "GenuineIntel".
uint16_t GetCpuFamilyByCpuid();
// Whether any vendor check found a processor other than a genuine Intel one.
bool IsNotGenuineIntel();
