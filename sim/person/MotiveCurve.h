// A piecewise-linear curve of up to three points that turns a motive value into its share of a
// person's happiness.
#pragma once

#include <cstdint>

struct MotiveCurve {
    static constexpr int32_t kMaxPoints = 3;

    // Inserts the point in x order; a curve that is full, or that has a point at this x, stays as it is.
    void AddPoint(float x, float y);
    // Between the points by straight lines; flat beyond the first and the last point; 0 with no points.
    float Evaluate(float x) const;
    void Clear() { count = 0; }

    float x[kMaxPoints] = {};
    float y[kMaxPoints] = {};
    float inverseSpan[kMaxPoints - 1] = {};
    int32_t count = 0;
};
