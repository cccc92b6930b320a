// The numbers of a graph's axes: where the ticks fall, how a tick label reads, and pixel positions
// kept inside a range every drawing operation handles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// More ticks than this on one axis are never drawn: a step far too small for the range would otherwise
// draw for ever.
constexpr int32_t kJXGraphMaxTicks = 1000;
// Digits after the decimal point a tick label can have.
constexpr int32_t kJXGraphMaxLabelPrecision = 9;
// Pixel positions are kept within plus or minus this, so that sums of them cannot overflow.
constexpr int32_t kJXGraphPixelLimit = 1 << 28;
// An automatic range leaves a tenth of its length free beyond the data: the float nearest to 10 / 9.
constexpr float kJXGraphRangeMargin = 1.1111112f;

// A step that moves a tick: finite and above 0.
bool JXGraphStepUsable(float step);

// minimum, minimum + step, … while not above maximum + step / 4 (so that the last tick shows when the
// steps add up a little short of the maximum), summed in single precision; empty for an unusable step
// and at most kJXGraphMaxTicks values.
std::vector<float> JXGraphTickValues(float minimum, float maximum, float step);

// The minor ticks between the major tick `major` and the next one: major + minor, … while below
// major + majorStep; at most `budget` values, and `budget` goes down by the number answered.
std::vector<float> JXGraphMinorTickValues(float major, float majorStep, float minorStep, int32_t* budget);

// The label of a tick: the value with `precision` digits after the point ("%.*f"), the precision held
// to 0 … kJXGraphMaxLabelPrecision.
std::string JXGraphTickLabel(float value, int32_t precision);

// The digits a label needs for a range of 1 or less: 1 − log10(range), truncated toward 0 and held to
// 0 … kJXGraphMaxLabelPrecision; -1 when the range is above 1, empty, inverted or not a number (the
// precision stays).
int32_t JXGraphPrecisionForRange(float range);

// A pixel position from a float: truncated toward 0, held to ±kJXGraphPixelLimit; NaN gives 0.
int32_t JXGraphTruncate(float value);
// A sum of pixel positions held to ±kJXGraphPixelLimit.
int32_t JXGraphPixelSum(int64_t value);
