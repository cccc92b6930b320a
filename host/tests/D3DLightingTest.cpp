// Vertex colours under each light kind over a table of materials, against the formulas of
// host/Rasteriser.md worked out here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/tests/D3DTestScene.h"

namespace {

struct V3 {
    float x, y, z;
};
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The vector must not have zero length, as the division would give no usable direction.
V3 Unit(V3 a) {
    const float l = std::sqrt(Dot(a, a));
    return {a.x / l, a.y / l, a.z / l};
}

// One row of the light table. With ambientOnly set, no light is created and `light` is not used.
struct LightCase {
    std::string name;
    D3DLIGHT light;
    bool ambientOnly = false;
};

D3DLIGHT MakeLight(uint32_t type, V3 position, V3 direction, float r, float g, float b) {
    D3DLIGHT l;
    l.dltType = type;
    l.dcvColor = {r, g, b, 1.0f};
    l.dvPosition = {position.x, position.y, position.z};
    l.dvDirection = {direction.x, direction.y, direction.z};
    l.dvRange = 10.0f;
    l.dvAttenuation0 = 0.5f;
    l.dvAttenuation1 = 0.4f;
    l.dvAttenuation2 = 0.3f;
    l.dvTheta = 0.6f;
    l.dvPhi = 1.6f;
    l.dvFalloff = 2.0f;
    return l;
}

// The expected colour and specular of a vertex at P with normal N, as host/Rasteriser.md writes them.
void Expected(const D3DMATERIAL& m, const float ambient[3], const std::vector<D3DLIGHT>& lights, V3 p, V3 n, V3 origin,
              float colour[3], float specular[3]) {
    // The viewer is taken to lie in the same direction from each point, along -z, so the highlight
    // does not depend on where the vertex is.
    const V3 toViewer{0, 0, -1};
    float d[3] = {0, 0, 0}, s[3] = {0, 0, 0};
    for (const D3DLIGHT& l : lights) {
        V3 toLight;
        float f = 1.0f;
        const V3 pos{l.dvPosition.x, l.dvPosition.y, l.dvPosition.z};
        const V3 dir{l.dvDirection.x, l.dvDirection.y, l.dvDirection.z};
        if (l.dltType == D3DLIGHT_DIRECTIONAL) {
            toLight = Unit({-dir.x, -dir.y, -dir.z});
        } else {
            // A parallel point light is measured from the model's origin, not from the vertex, so
            // its direction and distance are the same over the whole model.
            const V3 from = l.dltType == D3DLIGHT_PARALLELPOINT ? origin : p;
            const V3 delta = pos - from;
            const float dist = std::sqrt(Dot(delta, delta));
            // A light exactly at its range still counts. The out of range case is the point light
            // again, about 1.61 from the vertex, with its range cut to 1.
            if (dist > l.dvRange)
                continue;
            toLight = Unit(delta);
            // At that distance of 1.61 the sum is 0.5 + 0.64 + 0.78 = 1.92 and the factor about
            // 0.52. Close to the light the sum drops below 1, and the minimum keeps the factor
            // from brightening it.
            f = std::min(1.0f, 1.0f / (l.dvAttenuation0 + l.dvAttenuation1 * dist + l.dvAttenuation2 * dist * dist));
            if (l.dltType == D3DLIGHT_SPOT) {
                // The cosine between the spot's axis and the line from the light to the vertex;
                // toLight runs the other way, hence the minus.
                const float rho = -Dot(toLight, Unit(dir));
                const float inner = std::cos(l.dvTheta / 2), outer = std::cos(l.dvPhi / 2);
                // Larger cosines are nearer the axis. In the falloff case rho is about 0.749,
                // which is 0.2 of the way from 0.697 to 0.955; squared by the falloff of 2, about
                // 0.04 of the light is left. The case outside the cone has rho 0.447 and gets
                // nothing.
                f *= rho >= inner ? 1.0f : rho <= outer ? 0.0f : std::pow((rho - outer) / (inner - outer), l.dvFalloff);
            }
        }
        // A light behind the surface adds neither diffuse nor highlight, even if the halfway
        // direction below would still face the normal.
        const float lambert = Dot(n, toLight);
        if (lambert <= 0 || f <= 0)
            continue;
        const float c[3] = {l.dcvColor.r, l.dcvColor.g, l.dcvColor.b};
        for (int i = 0; i < 3; ++i)
            d[i] += f * lambert * c[i];
        // The highlight follows the normal against the direction halfway between light and viewer.
        const float facing = Dot(n, Unit(toLight + toViewer));
        // The power has to be checked, because pow(facing, 0) is 1 and would put a full highlight
        // over the whole surface of a material that has none.
        if (m.power > 0 && facing > 0) {
            for (int i = 0; i < 3; ++i)
                s[i] += f * std::pow(facing, m.power) * c[i];
        }
    }
    const float md[3] = {m.diffuse.r, m.diffuse.g, m.diffuse.b}, ma[3] = {m.ambient.r, m.ambient.g, m.ambient.b};
    const float me[3] = {m.emissive.r, m.emissive.g, m.emissive.b}, ms[3] = {m.specular.r, m.specular.g, m.specular.b};
    for (int i = 0; i < 3; ++i) {
        // The emissive and ambient parts are added once, outside the loop over the lights, so they
        // remain when there are none. Colour and highlight are clamped apart, before the caller
        // adds them together.
        colour[i] = std::clamp(me[i] + ambient[i] * ma[i] + d[i] * md[i], 0.0f, 1.0f);
        specular[i] = std::clamp(s[i] * ms[i], 0.0f, 1.0f);
    }
}

D3DMATERIAL MakeMaterial(D3DCOLORVALUE diffuse, D3DCOLORVALUE ambient, D3DCOLORVALUE specular, D3DCOLORVALUE emissive,
                         float power) {
    D3DMATERIAL m;
    m.diffuse = diffuse;
    m.ambient = ambient;
    m.specular = specular;
    m.emissive = emissive;
    m.power = power;
    return m;
}

TEST(D3DLightingTest, EachLightKindOverATableOfMaterialsFollowsTheWrittenFormulas) {
    // The first material has no highlight, so it shows the diffuse and ambient parts alone; the
    // fourth reflects no ambient light but glows red.
    const std::vector<D3DMATERIAL> materials = {
        MakeMaterial({1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0),
        MakeMaterial({0.8f, 0.4f, 0.2f, 1}, {0.3f, 0.3f, 0.6f, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, 8),
        MakeMaterial({0.2f, 0.9f, 0.5f, 1}, {0.5f, 0.1f, 0.2f, 1}, {0.5f, 0.5f, 0.2f, 1}, {0.1f, 0.05f, 0.2f, 1}, 20),
        MakeMaterial({0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, {0.9f, 0.1f, 0.1f, 1}, {0.6f, 0, 0, 1}, 2),
        // A power that is not a whole number, and one of a single multiplication.
        MakeMaterial({0.6f, 0.6f, 0.3f, 1}, {0.2f, 0.2f, 0.2f, 1}, {1, 0.8f, 0.6f, 1}, {0, 0, 0, 1}, 3.5f),
        MakeMaterial({0.3f, 0.7f, 0.7f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.7f, 0.9f, 1, 1}, {0, 0, 0, 1}, 1),
    };
    const V3 p{-0.5f, 0.5f, 0.5f};
    const V3 origin{0.1f, -0.2f, 0.05f};  // the world translation; the vertex's model position is p - origin
    const std::vector<LightCase> lights = {
        {"ambient", D3DLIGHT{}, true},
        {"directional", MakeLight(D3DLIGHT_DIRECTIONAL, {0, 0, 0}, {0.3f, -0.4f, 1.0f}, 1.0f, 0.9f, 0.7f)},
        {"point", MakeLight(D3DLIGHT_POINT, {-0.2f, 1.0f, -1.0f}, {0, 0, 1}, 0.9f, 1.0f, 0.8f)},
        {"point out of range",
         [] {
             D3DLIGHT l = MakeLight(D3DLIGHT_POINT, {-0.2f, 1.0f, -1.0f}, {0, 0, 1}, 1, 1, 1);
             l.dvRange = 1.0f;
             return l;
         }()},
        {"spot inside the cone", MakeLight(D3DLIGHT_SPOT, {-0.5f, 0.5f, -1.0f}, {0, 0, 1}, 1.0f, 0.8f, 0.6f)},
        {"spot in the falloff", MakeLight(D3DLIGHT_SPOT, {-0.1f, 0.5f, -1.0f}, {0.5f, 0, 1}, 1.0f, 1.0f, 0.6f)},
        {"spot outside the cone", MakeLight(D3DLIGHT_SPOT, {1.5f, 0.5f, -0.5f}, {0, 0, 1}, 1, 1, 1)},
        {"parallel point", MakeLight(D3DLIGHT_PARALLELPOINT, {1.0f, 1.0f, -1.0f}, {0, 0, 1}, 0.7f, 0.8f, 1.0f)},
    };
    // The same ambient light as the 0xFF406020 given to the device below; the two must be changed
    // together.
    const float ambient[3] = {0x40 / 255.0f, 0x60 / 255.0f, 0x20 / 255.0f};
    // One normal straight at the viewer and one tilted, so that errors in direction that cancel
    // out head-on still show.
    const V3 normals[2] = {{0, 0, -1}, Unit({-0.3f, 0.4f, -1.0f})};

    for (const LightCase& lc : lights) {
        for (size_t mi = 0; mi < materials.size(); ++mi) {
            for (const V3& n : normals) {
                // A new device for each of the 96 combinations, 8 light cases by 6 materials by 2
                // normals, so no light or state is left over from the one before.
                D3DTarget target(32, 32);
                IDirect3DDevice* device = target.Device();
                IDirect3DLight* light = nullptr;
                if (!lc.ambientOnly) {
                    device->CreateLight(&light);
                    light->SetLight(&lc.light);
                    target.Viewport()->AddLight(light);
                }
                IDirect3DMaterial* material = nullptr;
                device->CreateMaterial(&material);
                material->SetMaterial(&materials[mi]);
                D3DMATERIALHANDLE handle = 0;
                material->GetHandle(device, &handle);

                // The lit vertex first (flat shading takes its colour), then two that cover the middle.
                std::vector<D3DVERTEX> v(3);
                // The origin is taken off here and added back by the world matrix: x is -0.5 - 0.1
                // = -0.6 in the model and -0.5 again in the world. A device that lit in the wrong
                // space would give another colour.
                v[0] = {p.x - origin.x, p.y - origin.y, p.z - origin.z, n.x, n.y, n.z, 0, 0};
                v[1] = {0.9f - origin.x, 0.9f - origin.y, 0.5f - origin.z, 0, 0, -1, 0, 0};
                v[2] = {0.0f - origin.x, -0.9f - origin.y, 0.5f - origin.z, 0, 0, -1, 0, 0};
                D3DBufferWriter w;
                w.Vertices(v);
                WriteTransforms(w, MakeMatrix(device, TranslationMatrix(origin.x, origin.y, origin.z)),
                                MakeMatrix(device, IdentityMatrix()), MakeMatrix(device, IdentityMatrix()));
                w.State(D3DOP_STATELIGHT, D3DLIGHTSTATE_AMBIENT, 0xFF406020);
                w.State(D3DOP_STATELIGHT, D3DLIGHTSTATE_MATERIAL, handle);
                // With flat shading one vertex colours the whole triangle, so a single pixel is
                // enough to read that vertex's lighting.
                w.State(D3DOP_STATERENDER, D3DRENDERSTATE_SHADEMODE, D3DSHADE_FLAT);
                w.Process(D3DPROCESSVERTICES_TRANSFORMLIGHT, 0, 0, 3);
                w.Triangles({{0, 1, 2, 0}});
                w.Exit();
                ASSERT_EQ(RunBuffer(target, w), D3D_OK);

                float colour[3], specular[3];
                Expected(materials[mi], ambient,
                         lc.ambientOnly ? std::vector<D3DLIGHT>{} : std::vector<D3DLIGHT>{lc.light}, p, n, origin,
                         colour, specular);
                // The highlight is added on top of the colour, as the device is expected to do for
                // each pixel.
                const Rgb565 want =
                    Expected565(colour[0] + specular[0], colour[1] + specular[1], colour[2] + specular[2]);
                // Column 14, row 12 lies well inside the triangle, away from its edges, so small
                // differences in coverage do not matter.
                const Rgb565 got = Unpack565(target.Colour()->Row(12)[14]);
                // One step of the channel's own 5 or 6 bits is allowed for rounding.
                EXPECT_LE(std::abs(got.r - want.r), 1) << lc.name << " material " << mi;
                EXPECT_LE(std::abs(got.g - want.g), 1) << lc.name << " material " << mi;
                EXPECT_LE(std::abs(got.b - want.b), 1) << lc.name << " material " << mi;
                material->Release();
                if (light)
                    light->Release();
            }
        }
    }
}

}  // namespace
