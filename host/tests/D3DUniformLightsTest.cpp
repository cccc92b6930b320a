// Lights whose direction is the same at every vertex are worked out once per batch, and vertices are
// lit four at a time: the colours must be exactly those of working every light out at each vertex.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/src/d3d/VertexLighting.h"

namespace {

// Checks that preparing lights once per batch, and lighting vertices four at a time, changes no
// bit of the result. Each case's lights go into a setup that is first lit vertex by vertex with
// nothing prepared, which gives the reference; PrepareUniformLights then fills the setup and the
// same vertices are lit again, singly and, where LightsFourAtOnce allows it, in fours. Both routes
// draw their vertices from the same index functions and append words in the same order, so the
// vectors compare directly. A second test pins down which specular powers keep a setup out of the
// four-wide route.
D3DLIGHT Light(uint32_t type, D3DVECTOR position, D3DVECTOR direction, float range) {
    D3DLIGHT l;
    l.dltType = type;
    l.dcvColor = {0.9f, 0.6f, 0.3f, 1.0f};
    l.dvPosition = position;
    l.dvDirection = direction;
    l.dvRange = range;
    l.dvAttenuation0 = 0.5f;
    l.dvAttenuation1 = 0.25f;
    l.dvAttenuation2 = 0.125f;
    l.dvTheta = 0.5f;
    l.dvPhi = 1.5f;
    l.dvFalloff = 1.0f;
    return l;
}

// Two values here are matched by cases below: toViewer equals the direction of "light along the
// view", and objectOrigin equals the position of "parallel point at the origin". Change them
// together, or those cases lose their degenerate vectors.
D3DLightingSetup LitSetup(std::vector<D3DLIGHT> lights, bool specular) {
    D3DLightingSetup s;
    s.material.diffuse = {0.8f, 0.7f, 0.6f, 1.0f};
    s.material.ambient = {0.2f, 0.3f, 0.4f, 1.0f};
    s.material.specular = {1.0f, 0.9f, 0.8f, 1.0f};
    s.material.power = 7.0f;
    s.ambient[0] = 0.1f, s.ambient[1] = 0.2f, s.ambient[2] = 0.3f;
    s.lights = std::move(lights);
    s.toViewer[0] = 0.267f, s.toViewer[1] = 0.534f, s.toViewer[2] = -0.802f;
    s.objectOrigin[0] = 1.0f, s.objectOrigin[1] = -0.5f, s.objectOrigin[2] = 2.0f;
    s.specular = specular;
    return s;
}

// Must stay a multiple of four, since ColoursFourAtOnce works in whole groups; 64 also fills the 4
// by 4 by 4 grid of Position exactly once.
constexpr int kVertices = 64;

// The periods 3, 5 and 7 share no factor, so the pattern would repeat only after 105 vertices and
// all 64 normals differ. They are not of unit length: vertex 52 gets x = 0, y = 0 and a z within
// rounding of 0.
void Normal(int i, float normal[3]) {
    normal[0] = static_cast<float>(i % 3) - 1.0f;
    normal[1] = static_cast<float>(i % 5) * 0.5f - 1.0f;
    normal[2] = static_cast<float>(i % 7) * 0.3f - 0.9f;
    if (i == 13)  // a buffer's normals are whatever it holds
        normal[1] = std::numeric_limits<float>::quiet_NaN();
}

// The divisions are whole-number ones: x steps with each vertex, z with every fourth and y with
// every sixteenth. Vertex 0 lands on (-1.5, 0, -1), exactly where the light of "point at a vertex"
// stands.
void Position(int i, float position[3]) {
    position[0] = static_cast<float>(i % 4) - 1.5f;
    position[1] = static_cast<float>(i / 16) * 0.7f;
    position[2] = static_cast<float>((i / 4) % 4) * 0.9f - 1.0f;
}

// Words are compared instead of floats because a NaN is unequal to itself, which would fail the
// vertex with the NaN normal, and because 0 and -0 compare equal though their bits differ.
void AppendBits(std::vector<uint32_t>& bits, const float colour[3], const float shine[3]) {
    for (const float value : {colour[0], colour[1], colour[2], shine[0], shine[1], shine[2]}) {
        uint32_t word;
        std::memcpy(&word, &value, sizeof word);
        bits.push_back(word);
    }
}

// Colours of a spread of vertices, as raw bits.
std::vector<uint32_t> Colours(const D3DLightingSetup& setup) {
    // Six words per vertex, in index order; ColoursFourAtOnce has to keep this layout.
    std::vector<uint32_t> bits;
    for (int i = 0; i < kVertices; ++i) {
        float position[3], normal[3];
        Position(i, position);
        Normal(i, normal);
        float colour[3], shine[3];
        LightVertex(setup, position, normal, colour, shine);
        AppendBits(bits, colour, shine);
    }
    return bits;
}

// The same vertices lit four at a time.
std::vector<uint32_t> ColoursFourAtOnce(const D3DLightingSetup& setup) {
    std::vector<uint32_t> bits;
    for (int first = 0; first < kVertices; first += 4) {
        // The four-wide call takes one array per component, so the vertex is the second index:
        // normals[1][2] is the y of the group's third vertex.
        float normals[3][4], positions[3][4];
        for (int k = 0; k < 4; ++k) {
            float normal[3], position[3];
            Normal(first + k, normal);
            Position(first + k, position);
            for (int c = 0; c < 3; ++c)
                normals[c][k] = normal[c], positions[c][k] = position[c];
        }
        float colours[3][4], shines[3][4];
        LightFourVertices(setup, normals[0], normals[1], normals[2], positions[0], positions[1], positions[2], colours,
                          shines);
        // Turned back to one vertex at a time, so that the words come out in the order Colours
        // gives them.
        for (int k = 0; k < 4; ++k) {
            const float colour[3] = {colours[0][k], colours[1][k], colours[2][k]};
            const float shine[3] = {shines[0][k], shines[1][k], shines[2][k]};
            AppendBits(bits, colour, shine);
        }
    }
    return bits;
}

TEST(D3DUniformLightsTest, PreparedLightsGiveTheSameBitsAsLightsWorkedOutAtEachVertex) {
    // Fills the vector a light type does not use, but in "directional without direction" it is the
    // input under test: a direction of no length.
    const D3DVECTOR nowhere{0, 0, 0};
    const struct {
        std::string name;
        std::vector<D3DLIGHT> lights;
    } cases[] = {
        {"directional", {Light(D3DLIGHT_DIRECTIONAL, nowhere, {0.3f, -0.8f, 0.5f}, 0)}},
        {"directional without direction", {Light(D3DLIGHT_DIRECTIONAL, nowhere, nowhere, 0)}},
        {"parallel point", {Light(D3DLIGHT_PARALLELPOINT, {2.0f, 3.0f, -1.0f}, nowhere, 20.0f)}},
        {"parallel point out of range", {Light(D3DLIGHT_PARALLELPOINT, {20.0f, 3.0f, -1.0f}, nowhere, 5.0f)}},
        {"parallel point at the origin", {Light(D3DLIGHT_PARALLELPOINT, {1.0f, -0.5f, 2.0f}, nowhere, 5.0f)}},
        {"point and spot beside them",
         {Light(D3DLIGHT_POINT, {0.5f, 2.0f, -2.0f}, nowhere, 9.0f),
          Light(D3DLIGHT_SPOT, {0.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 0.2f}, 9.0f),
          Light(D3DLIGHT_DIRECTIONAL, nowhere, {-0.5f, -0.5f, 0.7f}, 0),
          Light(D3DLIGHT_PARALLELPOINT, {-3.0f, 1.0f, 1.0f}, nowhere, 30.0f)}},
        {"directional and parallel point together",
         {Light(D3DLIGHT_DIRECTIONAL, nowhere, {0.3f, -0.8f, 0.5f}, 0),
          Light(D3DLIGHT_PARALLELPOINT, {2.0f, 3.0f, -1.0f}, nowhere, 20.0f),
          Light(D3DLIGHT_PARALLELPOINT, {20.0f, 3.0f, -1.0f}, nowhere, 5.0f),
          Light(D3DLIGHT_DIRECTIONAL, nowhere, {-0.5f, -0.5f, 0.7f}, 0)}},
        {"light along the view", {Light(D3DLIGHT_DIRECTIONAL, nowhere, {0.267f, 0.534f, -0.802f}, 0)}},
        {"point", {Light(D3DLIGHT_POINT, {0.5f, 2.0f, -2.0f}, nowhere, 9.0f)}},
        {"point reaching some vertices", {Light(D3DLIGHT_POINT, {0.0f, 0.3f, 0.0f}, nowhere, 1.5f)}},
        {"point at a vertex", {Light(D3DLIGHT_POINT, {-1.5f, 0.0f, -1.0f}, nowhere, 9.0f)}},
        {"point without attenuation", {[&] {
             // Light gives every light non-zero attenuation factors, so this case clears all three
             // on a copy.
             D3DLIGHT l = Light(D3DLIGHT_POINT, {0.5f, -1.0f, -1.5f}, nowhere, 9.0f);
             l.dvAttenuation0 = l.dvAttenuation1 = l.dvAttenuation2 = 0.0f;
             return l;
         }()}},
        {"point among uniform lights",
         {Light(D3DLIGHT_DIRECTIONAL, nowhere, {0.3f, -0.8f, 0.5f}, 0),
          Light(D3DLIGHT_POINT, {0.5f, 2.0f, -2.0f}, nowhere, 9.0f),
          Light(D3DLIGHT_PARALLELPOINT, {2.0f, 3.0f, -1.0f}, nowhere, 20.0f),
          Light(D3DLIGHT_POINT, {-1.0f, 0.5f, 1.0f}, nowhere, 2.0f)}},
    };
    // Counts the setups that took the four-wide route. Without it, a LightsFourAtOnce that refused
    // everything would skip those comparisons and the test would still pass.
    int fourAtOnce = 0;
    for (const auto& c : cases) {
        for (const bool specular : {true, false}) {
            D3DLightingSetup setup = LitSetup(c.lights, specular);
            // Has to be taken before PrepareUniformLights, while the setup holds no prepared
            // terms.
            const std::vector<uint32_t> each = Colours(setup);
            PrepareUniformLights(setup);
            EXPECT_EQ(Colours(setup), each) << c.name << (specular ? " with specular" : "");
            if (LightsFourAtOnce(setup)) {
                ++fourAtOnce;
                EXPECT_EQ(ColoursFourAtOnce(setup), each) << c.name << (specular ? " with specular" : "") << " by four";
            }

            // Moved object: prepared again, it follows; the stale terms would not.
            setup.uniform.clear();
            // This turns the direction of a parallel point light, which runs between the light and
            // the object's origin: for the one at (2, 3, -1) the offset from the origin goes from
            // (1, 3.5, -3) to (4, 3.5, -3). The one that stood on the origin is now 3 away, within
            // its range of 5.
            setup.objectOrigin[0] = -2.0f;
            const std::vector<uint32_t> moved = Colours(setup);
            PrepareUniformLights(setup);
            EXPECT_EQ(Colours(setup), moved) << c.name << " moved";
        }
    }
    EXPECT_EQ(fourAtOnce, 24);  // every case but the one with a spot light, with and without specular
}

// One power is not a whole number and the other is whole but large; the 7 that LitSetup gives is
// accepted, as the count in the test above shows.
TEST(D3DUniformLightsTest, PowersRepeatedSquaringCannotRaiseAreLitOneAtATime) {
    const D3DLIGHT sun = Light(D3DLIGHT_DIRECTIONAL, {0, 0, 0}, {0.3f, -0.8f, 0.5f}, 0);
    for (const float power : {2.5f, 2000.0f}) {
        D3DLightingSetup setup = LitSetup({sun}, true);
        setup.material.power = power;
        PrepareUniformLights(setup);
        EXPECT_FALSE(LightsFourAtOnce(setup)) << power;
        // The power matters only to highlights, so the same prepared setup is accepted once
        // specular is off.
        setup.specular = false;
        EXPECT_TRUE(LightsFourAtOnce(setup)) << power;
    }
}

}  // namespace
