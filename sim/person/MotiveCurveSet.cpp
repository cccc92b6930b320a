/*
 * Keeps nine curves and averages their values at the motives they score. The constructor fills
 * them with built-in points, and loading replaces those from texts, one string per curve. The
 * motives are read through the caller's pointer at each call, so the scores follow their current
 * values and that array has to outlive the set.
 */
#include "sim/person/MotiveCurveSet.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/StdioFiles.h"
#include "resfile/base/StringSet.h"

namespace {

// One ninth: it turns the sum over the nine curves into their average.
constexpr float kHappinessScale = 0.11111111f;
// Curve points further out than this are not read.
constexpr float kMaxCoordinate = 1.0e6f;

struct DefaultCurve {
    float points[2][2];
};
constexpr DefaultCurve kDefaultCurves[MotiveCurveSet::kCurveCount] = {
    {{{-75, -60}, {-50, -50}}}, {{{-45, 0}, {10, 10}}},  {{{-25, 40}, {50, 50}}},
    {{{-35, 15}, {25, 25}}},    {{{-25, 40}, {50, 50}}}, {{{-5, -90}, {5, 5}}},
    {{{-25, 40}, {50, 50}}},    {{{0, 65}, {75, 75}}},   {{{0, 65}, {75, 75}}},
};

}  // namespace

MotiveCurveSet::MotiveCurveSet(const float* motives) : motives_(motives) {
    for (int32_t k = 0; k < kCurveCount; ++k) {
        // This point and the two from the table fill the three places of a curve.
        curves_[k].AddPoint(-100.0f, -100.0f);
        for (const auto& point : kDefaultCurves[k].points) {
            curves_[k].AddPoint(point[0], point[1]);
        }
    }
}

OSErr MotiveCurveSet::Load(iResFile* file, int16_t id) {
    StringSet strings;
    const OSErr error = strings.Load(file, id);
    if (error != 0) {
        return error;
    }
    LoadFromStrings(strings);
    return 0;
}

void MotiveCurveSet::LoadFromStrings(const StringSet& strings) {
    for (int32_t k = 0; k < kCurveCount; ++k) {
        char text[kMaxTextLength + 1];
        strings.GetCString(static_cast<int16_t>(k + 1), text, sizeof(text));
        ParseCurve(k, text);
    }
}

void MotiveCurveSet::ParseCurve(int32_t k, const char* text) {
    MotiveCurve& curve = curves_[k];
    curve.Clear();
    // Takes one of the three places, so only the first two usable groups with new x values count:
    // "(-45,0)(10,10)(50,20)" loses its last point.
    curve.AddPoint(-100.0f, -100.0f);
    const std::string whole(text, strnlen(text, kMaxTextLength));
    size_t at = 0;
    while ((at = whole.find('(', at)) != std::string::npos) {
        const size_t close = whole.find(')', at);
        if (close == std::string::npos) {
            // An unclosed group ends the reading; the points added so far stay.
            return;
        }
        const std::string group = whole.substr(at, close - at + 1);
        float x = 0.0f;
        float y = 0.0f;
        // "nan" and "inf" read as numbers too, and huge ones overflow a slope: such points would turn
        // the scores into NaNs, so they are skipped like groups that do not read.
        if (std::sscanf(group.c_str(), "(%f,%f)", &x, &y) == 2 && std::fabs(x) <= kMaxCoordinate &&
            std::fabs(y) <= kMaxCoordinate) {
            curve.AddPoint(x, y);
        }
        at = close + 1;
    }
}

float MotiveCurveSet::GetHappiness() const {
    float sum = 0.0f;
    for (int32_t k = 0; k < kCurveCount; ++k) {
        sum += curves_[k].Evaluate(motives_[kScoredMotive[k]]);
    }
    return sum * kHappinessScale;
}

float MotiveCurveSet::ScoreAdvertisement(const int16_t* block, float scale) const {
    float sum = 0.0f;
    for (int32_t k = 0; k < kCurveCount; ++k) {
        const int16_t m = kScoredMotive[k];
        // The changed motive is not clamped, but a curve is flat past its end points, so an
        // overshoot adds nothing. The result is the happiness after the change; the gain is what
        // it has over GetHappiness().
        sum += curves_[k].Evaluate(motives_[m] + scale * static_cast<float>(block[m]));
    }
    return sum * kHappinessScale;
}

bool MotiveCurveSet::DumpValues(const char* fileName, const StringSet* names) const {
    FILE* out = host::OpenStdioFile(fileName, "w");
    if (out == nullptr) {
        return false;
    }
    std::fputs("Values\t", out);
    // The headings follow kScoredMotive, which has the order of the curves, so each stands above
    // its own column.
    for (const int16_t m : kScoredMotive) {
        const char* name = names != nullptr ? names->GetStringPtr(static_cast<int16_t>(m + 1)) : nullptr;
        std::fprintf(out, "%s\t", name != nullptr ? name : "");
    }
    std::fputs("\n", out);
    // Whole steps are exact in a float; the limit just above 100 lets the row for 100 in, which
    // makes 201 rows.
    for (float x = -100.0f; x < 100.01f; x += 1.0f) {
        std::fprintf(out, "%f\t", static_cast<double>(x));
        for (const MotiveCurve& curve : curves_) {
            std::fprintf(out, "%f\t", static_cast<double>(curve.Evaluate(x)));
        }
        std::fputs("\n", out);
    }
    std::fclose(out);
    return true;
}
