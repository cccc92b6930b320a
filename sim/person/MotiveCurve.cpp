/*
 * Builds a curve from points kept in rising x order, with the inverse of each segment's width, so
 * that evaluating needs one short search and no division.
 */
#include "sim/person/MotiveCurve.h"

#include <algorithm>

void MotiveCurve::AddPoint(float newX, float newY) {
    if (count >= kMaxPoints) {
        return;
    }
    int32_t at = 0;
    for (; at < count; ++at) {
        // Two points at one x would leave a width of 0 to invert below.
        if (x[at] == newX) {
            return;
        }
        if (x[at] > newX) {
            break;
        }
    }
    for (int32_t i = count; i > at; --i) {
        x[i] = x[i - 1];
        y[i] = y[i - 1];
    }
    x[at] = newX;
    y[at] = newY;
    ++count;
    for (int32_t i = 0; i + 1 < count; ++i) {
        inverseSpan[i] = 1.0f / (x[i + 1] - x[i]);
    }
}

float MotiveCurve::Evaluate(float value) const {
    if (count <= 0) {
        return 0.0f;
    }
    int32_t i = count - 1;
    // Stops at the last point left of the value; a NaN passes them all and gets y[0].
    while (i >= 0 && !(x[i] < value)) {
        --i;
    }
    if (i < 0) {
        return y[0];
    }
    if (i == count - 1) {
        return y[i];
    }
    // Points a hair apart have an infinite inverse span; the share of the segment never passes its end.
    const float share = std::min(1.0f, (value - x[i]) * inverseSpan[i]);
    return y[i] + share * (y[i + 1] - y[i]);
}
