/*
 * Turns an axis range and its steps into tick values and label text, and narrows computed
 * positions to bounded pixel integers. The functions keep no state; the one thing carried between
 * calls is the minor tick budget, which the caller owns.
 */
#include "framework/gfx/controls/graphs/JXGraphAxisNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

bool JXGraphStepUsable(float step) {
    return std::isfinite(step) && step > 0.0f;
}

std::vector<float> JXGraphTickValues(float minimum, float maximum, float step) {
    std::vector<float> values;
    if (!JXGraphStepUsable(step))
        return values;
    const float last = maximum + step / 4.0f;
    // The count limit also ends the loop when the step is too small to change v: in single
    // precision 1e9 + 1 is still 1e9.
    for (float v = minimum; v <= last && static_cast<int32_t>(values.size()) < kJXGraphMaxTicks; v += step)
        values.push_back(v);
    return values;
}

std::vector<float> JXGraphMinorTickValues(float major, float majorStep, float minorStep, int32_t* budget) {
    std::vector<float> values;
    if (!JXGraphStepUsable(minorStep))
        return values;
    const float end = major + majorStep;
    // The strict comparison leaves the next major tick out: major 0, step 10 and minor step 2.5
    // give 2.5, 5 and 7.5.
    for (float m = major + minorStep; m<end&& * budget> 0; m += minorStep) {
        values.push_back(m);
        --*budget;
    }
    return values;
}

std::string JXGraphTickLabel(float value, int32_t precision) {
    const int32_t digits = std::clamp(precision, 0, kJXGraphMaxLabelPrecision);
    // The longest float printed whole has 39 digits before the point.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(value));
    return text;
}

int32_t JXGraphPrecisionForRange(float range) {
    // An empty or inverted range has no logarithm either.
    if (!(range <= 1.0f) || !(range > 0.0f))
        return -1;
    // A range of 0.05 gives 1 + 1.30 = 2.30, so 2 digits.
    const double digits = 1.0 - std::log10(static_cast<double>(range));
    return std::clamp(static_cast<int32_t>(std::min(digits, 1000.0)), 0, kJXGraphMaxLabelPrecision);
}

int32_t JXGraphTruncate(float value) {
    // std::clamp would pass NaN through, and converting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    const float limit = static_cast<float>(kJXGraphPixelLimit);
    return static_cast<int32_t>(std::clamp(value, -limit, limit));
}

int32_t JXGraphPixelSum(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, -kJXGraphPixelLimit, kJXGraphPixelLimit));
}
