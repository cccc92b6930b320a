#include "host/src/d3d/VertexLighting.h"

#include <algorithm>
#include <cmath>

#include <immintrin.h>

namespace {

float Dot(const float a[3], const float b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

bool Normalise(float v[3]) {
    const float length = std::sqrt(Dot(v, v));
    if (length <= 0.0f)
        return false;
    // One division for the three (a few per vertex otherwise): within a unit in the last place.
    const float perLength = 1.0f / length;
    for (int i = 0; i < 3; ++i)
        v[i] *= perLength;
    return true;
}

// Whether Power raises to `exponent` by repeated squaring.
bool WholePower(float exponent) {
    return exponent >= 1.0f && exponent <= 1024.0f && exponent == static_cast<float>(static_cast<int>(exponent));
}

// base^exponent for a base in (0, 1]. Materials' powers are mostly whole numbers, raised by repeated
// squaring: a few multiplications instead of a logarithm and an exponential, within a few units in the
// last place of the library's answer.
float Power(float base, float exponent) {
    if (!WholePower(exponent))
        return std::pow(base, exponent);
    float result = 1.0f;
    for (auto n = static_cast<unsigned>(exponent); n != 0; n >>= 1) {
        if ((n & 1u) != 0)
            result *= base;
        base *= base;
    }
    return result;
}

// The spot factor for the cosine of the angle between the spot's axis and the lit point.
float SpotFactor(const D3DLIGHT& light, float cosine) {
    const float inner = std::cos(light.dvTheta * 0.5f);
    const float outer = std::cos(light.dvPhi * 0.5f);
    if (cosine >= inner)
        return 1.0f;
    if (cosine <= outer)
        return 0.0f;
    const float t = (cosine - outer) / (inner - outer);
    return light.dvFalloff > 0.0f ? std::pow(t, light.dvFalloff) : t;
}

// The unit vector towards the light and the light's strength (attenuation times spot) at a point;
// false when the light does not reach it.
bool LightReaches(const D3DLightingSetup& setup, const D3DLIGHT& light, const float position[3], float toLight[3],
                  float& strength) {
    float attenuation = 1.0f;
    float spot = 1.0f;
    if (light.dltType == D3DLIGHT_DIRECTIONAL) {
        toLight[0] = -light.dvDirection.x;
        toLight[1] = -light.dvDirection.y;
        toLight[2] = -light.dvDirection.z;
        if (!Normalise(toLight))
            return false;
    } else {
        // Point, spot and parallel point: distance and range from the lit point, except that a
        // parallel-point light measures both from the object's origin and lights every vertex of the
        // object from the same direction.
        const float* from = light.dltType == D3DLIGHT_PARALLELPOINT ? setup.objectOrigin : position;
        toLight[0] = light.dvPosition.x - from[0];
        toLight[1] = light.dvPosition.y - from[1];
        toLight[2] = light.dvPosition.z - from[2];
        const float distance = std::sqrt(Dot(toLight, toLight));
        if (distance > light.dvRange || distance <= 0.0f)
            return false;
        const float perDistance = 1.0f / distance;
        for (int i = 0; i < 3; ++i)
            toLight[i] *= perDistance;
        const float denominator =
            light.dvAttenuation0 + light.dvAttenuation1 * distance + light.dvAttenuation2 * distance * distance;
        attenuation = denominator > 0.0f ? std::min(1.0f, 1.0f / denominator) : 1.0f;
        if (light.dltType == D3DLIGHT_SPOT) {
            float axis[3] = {light.dvDirection.x, light.dvDirection.y, light.dvDirection.z};
            if (!Normalise(axis))
                return false;
            spot = SpotFactor(light, -Dot(toLight, axis));
        }
    }
    strength = attenuation * spot;
    return true;
}

// The unit half vector between the light and the viewer; false where it is not defined.
bool HalfVector(const D3DLightingSetup& setup, const float toLight[3], float half[3]) {
    half[0] = toLight[0] + setup.toViewer[0];
    half[1] = toLight[1] + setup.toViewer[1];
    half[2] = toLight[2] + setup.toViewer[2];
    return Normalise(half);
}

}  // namespace

void PrepareUniformLights(D3DLightingSetup& setup) {
    setup.uniform.assign(setup.lights.size(), D3DUniformLight{});
    setup.reaching.clear();
    setup.allUniform = true;
    for (size_t i = 0; i < setup.lights.size(); ++i) {
        const D3DLIGHT& light = setup.lights[i];
        D3DUniformLight& u = setup.uniform[i];
        u.uniform = light.dltType == D3DLIGHT_DIRECTIONAL || light.dltType == D3DLIGHT_PARALLELPOINT;
        for (int c = 0; c < 3; ++c)
            u.colour[c] = (&light.dcvColor.r)[c];
        if (!u.uniform) {
            setup.allUniform = false;
            continue;
        }
        u.reaches = LightReaches(setup, light, nullptr, u.toLight, u.strength);
        if (u.reaches)
            u.hasHalf = HalfVector(setup, u.toLight, u.half);
        if (u.reaches && !(u.strength <= 0.0f))
            setup.reaching.push_back(u);
    }
}

void LightVertex(const D3DLightingSetup& setup, const float position[3], const float normal[3], float colour[3],
                 float specular[3]) {
    const D3DMATERIAL& m = setup.material;
    float diffuse[3] = {0, 0, 0};
    float shine[3] = {0, 0, 0};
    const bool shines = setup.specular && m.power > 0.0f;
    // Only while prepared: a cleared `uniform` asks for every light worked out at each vertex.
    const bool allUniform = setup.allUniform && setup.uniform.size() == setup.lights.size();
    if (allUniform) {
        // The same sums in the same order as below, without asking each light its kind at each vertex.
        for (const D3DUniformLight& u : setup.reaching) {
            const float lambert = Dot(normal, u.toLight);
            if (lambert <= 0.0f)
                continue;
            for (int i = 0; i < 3; ++i)
                diffuse[i] += u.strength * lambert * u.colour[i];
            if (shines && u.hasHalf) {
                const float facing = Dot(normal, u.half);
                if (facing > 0.0f) {
                    const float highlight = u.strength * Power(facing, m.power);
                    for (int i = 0; i < 3; ++i)
                        shine[i] += highlight * u.colour[i];
                }
            }
        }
    }
    for (size_t index = 0; !allUniform && index < setup.lights.size(); ++index) {
        const D3DLIGHT& light = setup.lights[index];
        const D3DUniformLight* same =
            index < setup.uniform.size() && setup.uniform[index].uniform ? &setup.uniform[index] : nullptr;
        float toLightHere[3];
        float strength = 0.0f;
        if (same != nullptr) {
            if (!same->reaches)
                continue;
            strength = same->strength;
        } else if (!LightReaches(setup, light, position, toLightHere, strength)) {
            continue;
        }
        const float* toLight = same != nullptr ? same->toLight : toLightHere;
        const float lambert = Dot(normal, toLight);
        if (strength <= 0.0f || lambert <= 0.0f)
            continue;
        for (int i = 0; i < 3; ++i)
            diffuse[i] += strength * lambert * (&light.dcvColor.r)[i];
        if (shines) {
            float halfHere[3];
            const bool hasHalf = same != nullptr ? same->hasHalf : HalfVector(setup, toLight, halfHere);
            if (hasHalf) {
                const float facing = Dot(normal, same != nullptr ? same->half : halfHere);
                if (facing > 0.0f) {
                    const float highlight = strength * Power(facing, m.power);
                    for (int i = 0; i < 3; ++i)
                        shine[i] += highlight * (&light.dcvColor.r)[i];
                }
            }
        }
    }
    const float* md = &m.diffuse.r;
    const float* ma = &m.ambient.r;
    const float* me = &m.emissive.r;
    const float* ms = &m.specular.r;
    for (int i = 0; i < 3; ++i) {
        colour[i] = std::clamp(me[i] + setup.ambient[i] * ma[i] + diffuse[i] * md[i], 0.0f, 1.0f);
        specular[i] = std::clamp(shine[i] * ms[i], 0.0f, 1.0f);
    }
}

bool LightsFourAtOnce(const D3DLightingSetup& setup) {
    if (setup.uniform.size() != setup.lights.size())
        return false;
    // Spots stay one vertex at a time: their cone factor raises by a power of any kind.
    for (size_t i = 0; i < setup.lights.size(); ++i) {
        if (!setup.uniform[i].uniform && setup.lights[i].dltType == D3DLIGHT_SPOT)
            return false;
    }
    const bool shines = setup.specular && setup.material.power > 0.0f;
    return !shines || WholePower(setup.material.power);
}

namespace {

__m128 DotFour(__m128 ax, __m128 ay, __m128 az, const __m128 b[3]) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(ax, b[0]), _mm_mul_ps(ay, b[1])), _mm_mul_ps(az, b[2]));
}

// One light at four vertices, as LightReaches and HalfVector give it at each: lanes it does not reach
// (or reaches with no strength) are clear in `reaches`, lanes without a half vector in `hasHalf`.
struct FourLight {
    __m128 toLight[3];
    __m128 strength;
    __m128 reaches;
    __m128 half[3];
    __m128 hasHalf;
};

// A point light (any light neither uniform nor a spot lights as one) from the four positions.
void PointLightFour(const D3DLightingSetup& setup, const D3DLIGHT& light, const __m128 position[3], bool shines,
                    FourLight& out) {
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const float* at = &light.dvPosition.x;
    for (int c = 0; c < 3; ++c)
        out.toLight[c] = _mm_sub_ps(_mm_set1_ps(at[c]), position[c]);
    const __m128 distance = _mm_sqrt_ps(DotFour(out.toLight[0], out.toLight[1], out.toLight[2], out.toLight));
    const __m128 inRange =
        _mm_and_ps(_mm_cmpngt_ps(distance, _mm_set1_ps(light.dvRange)), _mm_cmpnle_ps(distance, zero));
    const __m128 perDistance = _mm_div_ps(one, distance);
    for (__m128& c : out.toLight)
        c = _mm_mul_ps(c, perDistance);
    const __m128 denominator = _mm_add_ps(
        _mm_add_ps(_mm_set1_ps(light.dvAttenuation0), _mm_mul_ps(_mm_set1_ps(light.dvAttenuation1), distance)),
        _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(light.dvAttenuation2), distance), distance));
    // min(1, 1/d) as std::min answers it (1 unless 1/d is less), 1 where d is not positive.
    const __m128 positive = _mm_cmpgt_ps(denominator, zero);
    const __m128 attenuation = _mm_min_ps(_mm_div_ps(one, denominator), one);
    out.strength = _mm_or_ps(_mm_and_ps(positive, attenuation), _mm_andnot_ps(positive, one));
    out.reaches = _mm_and_ps(inRange, _mm_cmpnle_ps(out.strength, zero));
    if (!shines)
        return;
    for (int c = 0; c < 3; ++c)
        out.half[c] = _mm_add_ps(out.toLight[c], _mm_set1_ps(setup.toViewer[c]));
    const __m128 length = _mm_sqrt_ps(DotFour(out.half[0], out.half[1], out.half[2], out.half));
    out.hasHalf = _mm_cmpnle_ps(length, zero);
    const __m128 perLength = _mm_div_ps(one, length);
    for (__m128& c : out.half)
        c = _mm_mul_ps(c, perLength);
}

}  // namespace

void LightFourVertices(const D3DLightingSetup& setup, const float nx[4], const float ny[4], const float nz[4],
                       const float px[4], const float py[4], const float pz[4], float colour[3][4],
                       float specular[3][4]) {
    // Each lane does LightVertex's sums in its order; a lane a light misses adds +0, which leaves its sum
    // as it was (a sum that starts at +0 never becomes -0).
    const D3DMATERIAL& m = setup.material;
    const bool shines = setup.specular && m.power > 0.0f;
    const __m128 x = _mm_loadu_ps(nx), y = _mm_loadu_ps(ny), z = _mm_loadu_ps(nz);
    const __m128 zero = _mm_setzero_ps();
    const __m128 all = _mm_castsi128_ps(_mm_set1_epi32(-1));
    __m128 position[3] = {zero, zero, zero};
    if (!setup.allUniform) {
        position[0] = _mm_loadu_ps(px), position[1] = _mm_loadu_ps(py), position[2] = _mm_loadu_ps(pz);
    }
    __m128 diffuse[3] = {zero, zero, zero};
    __m128 shine[3] = {zero, zero, zero};
    for (size_t index = 0; index < setup.lights.size(); ++index) {
        const D3DUniformLight& u = setup.uniform[index];
        FourLight light{};
        if (u.uniform) {
            if (!u.reaches || u.strength <= 0.0f)
                continue;
            for (int c = 0; c < 3; ++c) {
                light.toLight[c] = _mm_set1_ps(u.toLight[c]);
                light.half[c] = _mm_set1_ps(u.half[c]);
            }
            light.strength = _mm_set1_ps(u.strength);
            light.reaches = all;
            light.hasHalf = u.hasHalf ? all : zero;
        } else {
            PointLightFour(setup, setup.lights[index], position, shines, light);
        }
        const __m128 lambert = DotFour(x, y, z, light.toLight);
        const __m128 lit = _mm_and_ps(light.reaches, _mm_cmpnle_ps(lambert, zero));
        if (_mm_movemask_ps(lit) == 0)
            continue;
        const __m128 weight = _mm_mul_ps(light.strength, lambert);
        for (int i = 0; i < 3; ++i)
            diffuse[i] = _mm_add_ps(diffuse[i], _mm_and_ps(lit, _mm_mul_ps(weight, _mm_set1_ps(u.colour[i]))));
        if (!shines)
            continue;
        __m128 facing = DotFour(x, y, z, light.half);
        const __m128 lifts = _mm_and_ps(_mm_and_ps(lit, light.hasHalf), _mm_cmpgt_ps(facing, zero));
        if (_mm_movemask_ps(lifts) == 0)
            continue;
        __m128 raised = _mm_set1_ps(1.0f);
        for (auto n = static_cast<unsigned>(m.power); n != 0; n >>= 1) {
            if ((n & 1u) != 0)
                raised = _mm_mul_ps(raised, facing);
            facing = _mm_mul_ps(facing, facing);
        }
        const __m128 highlight = _mm_mul_ps(light.strength, raised);
        for (int i = 0; i < 3; ++i)
            shine[i] = _mm_add_ps(shine[i], _mm_and_ps(lifts, _mm_mul_ps(highlight, _mm_set1_ps(u.colour[i]))));
    }
    // max(0, v) then min(1, v) in this operand order is std::clamp's answer, NaN included.
    const __m128 one = _mm_set1_ps(1.0f);
    const float* md = &m.diffuse.r;
    const float* ma = &m.ambient.r;
    const float* me = &m.emissive.r;
    const float* ms = &m.specular.r;
    for (int i = 0; i < 3; ++i) {
        const __m128 sum =
            _mm_add_ps(_mm_set1_ps(me[i] + setup.ambient[i] * ma[i]), _mm_mul_ps(diffuse[i], _mm_set1_ps(md[i])));
        _mm_storeu_ps(colour[i], _mm_min_ps(one, _mm_max_ps(zero, sum)));
        _mm_storeu_ps(specular[i], _mm_min_ps(one, _mm_max_ps(zero, _mm_mul_ps(shine[i], _mm_set1_ps(ms[i])))));
    }
}
