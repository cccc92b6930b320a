#include "XRD/lights/UsableLights.h"

#include <cmath>

#include "XRD/viewport/Viewport3D.h"

namespace {

constexpr const char* kLeftOut = "; that light is left out";
constexpr const char* kKept = "; that light is kept as it stands";

bool Finite(const float* values, int count) {
    for (int n = 0; n < count; ++n) {
        if (!std::isfinite(values[n]))
            return false;
    }
    return true;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A colour channel or intensity past full (or below none) lights the people white or darkens them: bits
// changed in a damaged file, or a light made that way on purpose (the device takes such colours). It is
// kept as it stands and said, so a changed picture never goes without a word.
bool InUnitRange(const float* values, int count) {
    for (int n = 0; n < count; ++n) {
        if (values[n] < 0.0f || values[n] > 1.0f)
            return false;
    }
    return true;
}

// Degrees: a cone wider than a half turn, or a negative one, is no cone.
constexpr float kWidestCone = 180.0f;

}  // namespace

std::string LightRecordFault(const LightRecord& record) {
    if (record.type < kLightRecordPoint || record.type > kLightRecordAmbient)
        return "its type " + std::to_string(record.type) + " is unknown";
    if (!Finite(record.color, 3))
        return "its colour is not a number";
    if (!std::isfinite(record.intensity))
        return "its intensity is not a number";
    if (record.type == kLightRecordAmbient)
        return "";
    if (!Finite(record.position))
        return "its position is not a number";
    if (!Finite(record.direction))
        return "its direction is not a number";
    if (record.type != kLightRecordPoint && record.direction.x == 0.0f && record.direction.y == 0.0f &&
        record.direction.z == 0.0f)
        return "it has no direction";
    if (record.type == kLightRecordSpot && (!std::isfinite(record.innerAngle) || !std::isfinite(record.outerAngle)))
        return "its cone angles are not numbers";
    if (record.type == kLightRecordSpot && (record.innerAngle < 0.0f || record.outerAngle < 0.0f ||
                                            record.innerAngle > kWidestCone || record.outerAngle > kWidestCone))
        return "its cone angles are out of the range 0 to 180 degrees";
    return "";
}

std::string LightRecordOddity(const LightRecord& record) {
    if (!InUnitRange(record.color, 3))
        return "its colour is out of the range 0 to 1";
    if (!InUnitRange(&record.intensity, 1))
        return "its intensity is out of the range 0 to 1";
    return "";
}

LightSet UsableLights(const LightSet& set, std::vector<std::string>* faults) {
    LightSet usable;
    int32_t lights = 0;
    for (size_t n = 0; n < set.Count(); ++n) {
        const LightRecord& record = set.Records()[n];
        const std::string fault = LightRecordFault(record);
        const std::string which = "record " + std::to_string(n) + ": ";
        if (!fault.empty()) {
            faults->push_back(which + fault + kLeftOut);
            continue;
        }
        if (record.type != kLightRecordAmbient && lights == Viewport3D::kMaxLights) {
            faults->push_back(which + "it is past the " + std::to_string(Viewport3D::kMaxLights) +
                              " lights a scene can have" + kLeftOut);
            continue;
        }
        const std::string oddity = LightRecordOddity(record);
        if (!oddity.empty())
            faults->push_back(which + oddity + kKept);
        if (record.type != kLightRecordAmbient)
            ++lights;
        usable.Add(record);
    }
    if (lights == 0)
        faults->push_back("it holds no light but the ambient; the scene is lit by the ambient alone");
    return usable;
}
