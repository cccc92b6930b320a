#include "view/DepthIndexTable.h"

#include <cmath>

namespace {

int32_t gDepthIndexTable[kDepthIndexCount] = {};

}  // namespace

void BuildDepthIndexTable(float farDistance) {
    // Index 127 is three scene units in front of the foot; the indices span twice b around it.
    constexpr double kQuarterDepth = 16383.75;
    const double s = farDistance;
    const double a = 12.0 / s;
    const double b = (12.0 / s + 3.0 * std::sqrt(2.0) * std::sqrt(3.0) / s) * kQuarterDepth;
    for (int32_t i = 0; i < kDepthIndexCount; ++i) {
        gDepthIndexTable[i] = static_cast<int32_t>(a * -kQuarterDepth - b + i * b / 127.0);
    }
}

const int32_t* GetDepthIndexTable() {
    return gDepthIndexTable;
}
