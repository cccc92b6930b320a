// The compressed frame form: per component a run of small steps from the previous value, looked up
// in a table of 254 cubic steps, with literal floats for jumps and repeat counts for runs of equal
// values. Items are coded component by component (all x, then all y, ...); the running value and the
// repeat count carry over from one component to the next. Literal floats and repeat counts are
// little-endian.
#pragma once

#include <cstdint>
#include <istream>
#include <vector>

constexpr int32_t kDeltaTableSize = 254;
constexpr uint8_t kDeltaRepeat = 0xFE;
constexpr uint8_t kDeltaLiteral = 0xFF;

// Entry i is ((2 i / 253) - 1)^3: -1 at 0, +1 at 253, crowded near 0.
const float* DeltaTable();

// Decodes `count` items of `components` floats into out[item x components + component]. False when
// the stream ends first.
bool DecodeFrames(std::istream& in, int32_t count, int32_t components, float* out);

// Appends the code of `count` items to `out`. A step is used when it lands within `tolerance` of the
// value, else the value is written as a literal; equal values become repeats.
void EncodeFrames(const float* values, int32_t count, int32_t components, float tolerance, std::vector<uint8_t>* out);
