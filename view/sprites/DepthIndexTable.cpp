#include "view/sprites/DepthIndexTable.h"

#include <cmath>

namespace {

int32_t gDepthIndexTable[kDepthIndexCount] = {};

}  // namespace

void FillDepthIndexTable(float farDistance, int32_t table[kDepthIndexCount]) {
    // Index 127 is three scene units in front of the foot; the indices span twice b around it.
    constexpr double kQuarterDepth = 16383.75;
    const double s = farDistance;
    const double a = 12.0 / s;
    const double b = (12.0 / s + 3.0 * std::sqrt(2.0) * std::sqrt(3.0) / s) * kQuarterDepth;
    for (int32_t i = 0; i < kDepthIndexCount; ++i) {
        table[i] = static_cast<int32_t>(a * -kQuarterDepth - b + i * b / 127.0);
    }
}

void BuildDepthIndexTable(float farDistance) {
    FillDepthIndexTable(farDistance, gDepthIndexTable);
}

const int32_t* GetDepthIndexTable() {
    return gDepthIndexTable;
}
