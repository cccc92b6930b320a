// libFuzzer target: the motive curve texts. The input after its first byte is a 'STR#' resource (bit 7
// of the first byte marks it converted, so that it comes without the swap) whose nine strings are
// read as curves; every curve must then keep at most three points in ascending x and score finite
// values.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "resfile/base/TypeCode.h"
#include "resfile/fuzz/MemoryResFile.h"
#include "sim/person/MotiveCurveSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    MemoryResFile file;
    file.Add(TypeCode("STR#"), MotiveCurveSet::kDefaultCurveSet, "", data + 1, size - 1, (data[0] & 0x80) != 0);
    float motives[16] = {};
    MotiveCurveSet curves(motives);
    if (curves.Load(&file, MotiveCurveSet::kDefaultCurveSet) != 0) {
        return 0;
    }
    for (int32_t k = 0; k < MotiveCurveSet::kCurveCount; ++k) {
        const MotiveCurve& curve = curves.GetCurve(k);
        if (curve.count < 1 || curve.count > MotiveCurve::kMaxPoints) {
            std::abort();
        }
        for (int32_t i = 0; i + 1 < curve.count; ++i) {
            if (!(curve.x[i] < curve.x[i + 1])) {
                std::abort();
            }
        }
    }
    for (float value = -100.0f; value <= 100.0f; value += 12.5f) {
        std::fill(motives, motives + 16, value);
        if (std::isnan(curves.GetHappiness())) {
            std::abort();
        }
    }
    return 0;
}
