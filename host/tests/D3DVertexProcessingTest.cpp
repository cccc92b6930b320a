// Vertex processing: four vertices transformed at once give the bits of one at a time, and a vertex's
// lighting, put off until a drawn triangle uses it, follows its own PROCESSVERTICES.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/src/d3d/VertexProcessing.h"
#include "host/tests/D3DTestScene.h"

namespace {

// Checks vertex processing at three levels, the first two by comparing raw bits. Transforming four
// vertices in one call must match four single calls, and lighting a pool's due vertices in fours
// must match lighting them singly. The last test runs whole execute buffers through a device and
// compares pixels: the Fan supplies geometry, lights and materials, each case slips other work
// between processing the vertices and drawing them, and the picture must stay that of the
// undisturbed case.
std::vector<uint32_t> Bits(const D3DClipVertex& v, const D3DScreenVertex& s, uint8_t code) {
    const float values[] = {v.x, v.y, v.z, v.w, v.u, v.v, s.sx, s.sy, s.sz, s.rhw};
    std::vector<uint32_t> bits(std::size(values));
    std::memcpy(bits.data(), values, sizeof values);
    bits.push_back(code);
    return bits;
}

// The single-vertex call is the reference. Bits are compared because some results may be NaN,
// which is unequal to itself as a float.
TEST(D3DVertexProcessingTest, FourVerticesAtOnceGiveTheBitsOfOneAtATime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Inside; outside each plane; on the eye plane (w = 0 and -0 under the perspective); behind the eye;
    // huge; not a number.
    const std::vector<D3DVERTEX> vertices = {
        {0.1f, 0.2f, 2.0f, 0, 0, -1, 0.25f, 0.75f}, {-9.0f, 0.1f, 3.0f, 0, 0, 0, 1, 2},
        {9.0f, -0.3f, 3.0f, 0, 0, 0, -1, 0},        {0.3f, 9.0f, 4.0f, 0, 0, 0, 0.5f, 0.5f},
        {0.2f, -9.0f, 4.0f, 0, 0, 0, 3, 4},         {0.4f, 0.1f, -2.0f, 0, 0, 0, 0, 0},
        {0.1f, 0.1f, 90.0f, 0, 0, 0, 0, 0},         {0.5f, 0.5f, 0.0f, 0, 0, 0, 0, 0},
        {0.5f, 0.5f, -0.0f, 0, 0, 0, 0, 0},         {1e30f, -1e30f, 1e30f, 0, 0, 0, 0, 0},
        {nan, 0.5f, 2.0f, 0, 0, 0, 0, 0},           {0.5f, 0.5f, nan, 0, 0, 0, 0, 0},
    };
    D3DMATRIX perspective;  // w = z: the eye at z = 0, far plane at 50
    perspective.m[0][0] = 1.5f, perspective.m[1][1] = 2.0f;
    // Clip z is 50/49 * (z - 1) and w is z. At z = 1 the depth is 0; at z = 50 both z and w are
    // 50, so the depth is 1.
    perspective.m[2][2] = 50.0f / 49.0f, perspective.m[2][3] = 1.0f;
    perspective.m[3][2] = -50.0f / 49.0f;
    const struct {
        std::string name;
        D3DMATRIX all;
    } transforms[] = {
        {"identity", IdentityMatrix()},
        {"people's camera", Multiply(IsometricView(), Orthographic(4.0f, 3.0f, 1.0f, 30.0f))},
        {"moved perspective", Multiply(TranslationMatrix(0.3f, -0.2f, 0.5f), perspective)},
    };
    // The first viewport keeps the dvMaxX and dvMaxY that D3DVIEWPORT starts with, and the second
    // sets its own, so the mapping is tried with both. The fractional scales make rounding
    // differences likelier to show.
    D3DVIEWPORT unbounded;
    unbounded.dwX = 3, unbounded.dwY = 5, unbounded.dwWidth = 64, unbounded.dwHeight = 48;
    unbounded.dvScaleX = 30.3f, unbounded.dvScaleY = 23.7f;
    D3DVIEWPORT wide = unbounded;
    wide.dvMaxX = 2.0f, wide.dvMaxY = 1.5f;

    for (const auto& t : transforms) {
        for (const D3DVIEWPORT* viewport : {&unbounded, &wide}) {
            const D3DViewMapping map = ViewMapping(*viewport);
            // The window slides by one vertex instead of four, so a vertex meets different
            // neighbours and places in the group: vertex 3 is fourth when first is 0 and first
            // when first is 3. Twelve vertices give nine windows.
            for (size_t first = 0; first + 4 <= vertices.size(); ++first) {
                // Both functions read vertices as raw bytes, so the single call steps by
                // sizeof(D3DVERTEX) to reach vertex k.
                const auto* source = reinterpret_cast<const uint8_t*>(&vertices[first]);
                D3DClipVertex four[4], one;
                D3DScreenVertex fourScreen[4], oneScreen;
                uint8_t fourCodes[4], oneCode = 0;
                TransformFourVertices(t.all, map, source, four, fourScreen, fourCodes);
                for (size_t k = 0; k < 4; ++k) {
                    TransformVertex(t.all, map, source + k * sizeof(D3DVERTEX), one, oneScreen, oneCode);
                    EXPECT_EQ(Bits(four[k], fourScreen[k], fourCodes[k]), Bits(one, oneScreen, oneCode))
                        << t.name << " vertex " << first + k << (viewport == &wide ? " wide" : "");
                    // A screen vertex points back to its own clip vertex. The pointer is checked
                    // apart from Bits because the two routes write to different objects, so their
                    // addresses cannot match.
                    EXPECT_EQ(fourScreen[k].values, &four[k]);
                }
            }
        }
    }
}

// Point and parallel point lights go by the position and directional ones by the direction;
// callers pass {} for the other.
D3DLIGHT Lamp(uint32_t type, D3DVECTOR position, D3DVECTOR direction) {
    D3DLIGHT l;
    l.dltType = type;
    l.dcvColor = {1.0f, 0.9f, 0.7f, 1};
    l.dvPosition = position;
    l.dvDirection = direction;
    l.dvRange = 6.0f;
    l.dvAttenuation0 = 0.3f;
    l.dvAttenuation1 = 0.2f;
    return l;
}

// Lights the same pool contents twice, with fourAtOnce on and then off, and compares every colour
// and highlight word. Eleven vertices are not a multiple of four, so some are left over from whole
// groups.
TEST(D3DVertexProcessingTest, VerticesLitFourAtOnceGetTheBitsOfOneAtATime) {
    std::vector<D3DVERTEX> vertices;
    for (int i = 0; i < 11; ++i) {
        const auto f = static_cast<float>(i);
        vertices.push_back({0.3f * f - 1.5f, 0.7f - 0.2f * f, 0.1f * f, std::sin(f), std::cos(f), -0.5f, 0, 0});
    }
    vertices[5].nx = vertices[5].ny = vertices[5].nz = 0.0f;  // a normal of no length
    D3DMATRIX turned = IdentityMatrix();                      // turned about y, scaled by 1.5 and moved
    // The x and z rows have length 1.5, as 1.2 and 0.9 are 1.5 times 0.8 and 0.6, and the y row
    // matches, so the scale is the same along all axes.
    turned.m[0][0] = 1.2f, turned.m[0][2] = -0.9f, turned.m[2][0] = 0.9f, turned.m[2][2] = 1.2f;
    turned.m[1][1] = 1.5f;
    turned.m[3][0] = 0.4f, turned.m[3][1] = -0.3f, turned.m[3][2] = 0.8f;
    const struct {
        std::string name;
        std::vector<D3DLIGHT> lights;
        bool specular;
    } setups[] = {
        {"point and directional",
         {Lamp(D3DLIGHT_POINT, {-1.0f, 1.0f, -1.5f}, {}), Lamp(D3DLIGHT_DIRECTIONAL, {}, {0.2f, -0.5f, 1.0f})},
         true},
        {"point reaching some", {Lamp(D3DLIGHT_POINT, {1.0f, 0.0f, 0.5f}, {})}, true},
        {"parallel point without specular", {Lamp(D3DLIGHT_PARALLELPOINT, {0.0f, 2.0f, -2.0f}, {})}, false},
    };
    for (const auto& setup : setups) {
        for (const bool moved : {false, true}) {
            const D3DMATRIX world = moved ? turned : IdentityMatrix();
            std::vector<uint32_t> bits[2];
            // The results of the four-wide pass go to bits[0] and those of the single pass to
            // bits[1]. Each pass builds a new pool because lighting clears the marks in unlit.
            for (const bool four : {true, false}) {
                // Two records, every third vertex the second's, lit in an order that mixes them.
                D3DVertexPool pool;
                pool.Resize(vertices.size());
                for (int r = 0; r < 2; ++r) {
                    D3DLightingRecord& record = pool.NewRecord();
                    record.setup.lights = setup.lights;
                    record.setup.specular = setup.specular;
                    record.setup.material.diffuse = {0.8f, 0.6f, 0.4f, 1};
                    record.setup.material.specular = {0.5f, 0.5f, 0.5f, 1};
                    // The records differ only in power, so a vertex lit under the wrong one can
                    // show it only in its highlight.
                    record.setup.material.power = r == 0 ? 9.0f : 2.0f;
                    record.setup.objectOrigin[0] = world.m[3][0];
                    // Comes after the lights and the origin are set, because the prepared terms
                    // are worked out from them.
                    PrepareUniformLights(record.setup);
                    record.world = world;
                    // The record holds a pointer into the vector, not a copy, so vertices must not
                    // grow or go away before LightVertices has run.
                    record.vertices = reinterpret_cast<const uint8_t*>(vertices.data());
                    // Checked before fourAtOnce is set by hand below, since the four-wide route is
                    // only meant for setups this function accepts.
                    ASSERT_TRUE(LightsFourAtOnce(record.setup)) << setup.name;
                    record.fourAtOnce = four;
                }
                std::vector<uint32_t> due;
                for (uint32_t i = 0; i < vertices.size(); ++i) {
                    // The mark is the record's number counted from 1, and 0 means nothing is left
                    // to light. Indexes 2, 5 and 8 go to the second record, which is fewer than
                    // one group of four; the other eight go to the first.
                    pool.unlit[i] = i % 3 == 2 ? 2 : 1;
                    // The source order is reversed, pool vertex 0 reading source vertex 10, so
                    // mixing up the two indexes changes the colours. Only index 5 maps to itself,
                    // which gives the normal of no length to the second record.
                    pool.source[i] = static_cast<uint32_t>(vertices.size()) - 1 - i;
                    due.push_back(i);
                }
                LightVertices(pool, due);
                for (const D3DClipVertex& v : pool.clip) {
                    const float values[] = {v.r, v.g, v.b, v.sr, v.sg, v.sb};
                    for (const float value : values) {
                        uint32_t word;
                        std::memcpy(&word, &value, sizeof word);
                        bits[four ? 0 : 1].push_back(word);
                    }
                }
                // Every mark must be cleared; otherwise two passes that both skipped a vertex
                // would still agree.
                EXPECT_EQ(std::count(pool.unlit.begin(), pool.unlit.end(), 0u), 11) << setup.name;
            }
            EXPECT_EQ(bits[0], bits[1]) << setup.name << (moved ? " turned and moved" : "");
            // Guards against two equal but black results: of the 66 words, more than 12 must be
            // non-zero.
            EXPECT_GT(std::count_if(bits[0].begin(), bits[0].end(), [](uint32_t b) { return b != 0; }), 12)
                << setup.name;
        }
    }
}

// A hexagon fan (six vertices: four transformed together, two one at a time) whose first triangles
// face away; the lamp beside it makes the colour depend on each vertex's position.
struct Fan {
    // Declared first, so it is destroyed last, after the destructor has released the materials
    // made on its device.
    D3DTarget target{40, 40};
    D3DMATRIXHANDLE world = 0, moved = 0, view = 0, projection = 0;
    D3DMATERIALHANDLE warm = 0, cold = 0;
    std::vector<IDirect3DMaterial*> materials;
    std::vector<D3DVERTEX> vertices;

    Fan() {
        IDirect3DDevice* device = target.Device();
        world = MakeMatrix(device, IdentityMatrix());
        moved = MakeMatrix(device, TranslationMatrix(0.2f, -0.1f, 0.0f));
        view = MakeMatrix(device, IdentityMatrix());
        // Leaves x and y as they are and maps z from -1..1 to 0..1: the corner at x = 0.9 has z =
        // 0.18 and gets depth 0.59.
        projection = MakeMatrix(device, Orthographic(1.0f, 1.0f, -1.0f, 1.0f));
        warm = Material({0.9f, 0.6f, 0.3f, 1}, 6.0f);
        cold = Material({0.2f, 0.4f, 0.9f, 1}, 0.0f);
        D3DLIGHT lamp;
        lamp.dltType = D3DLIGHT_POINT;
        lamp.dcvColor = {1.0f, 0.9f, 0.8f, 1};
        lamp.dvPosition = {-0.8f, 0.6f, -0.7f};
        lamp.dvRange = 5.0f;
        lamp.dvAttenuation0 = 0.3f;
        D3DLIGHT sun;
        sun.dltType = D3DLIGHT_DIRECTIONAL;
        sun.dcvColor = {0.3f, 0.3f, 0.4f, 1};
        sun.dvDirection = {0.4f, -0.3f, 1.0f};
        // The viewport keeps its own reference to each light it is given, so the one from
        // CreateLight can be dropped at once.
        for (const D3DLIGHT& description : {lamp, sun}) {
            IDirect3DLight* light = nullptr;
            device->CreateLight(&light);
            light->SetLight(&description);
            target.Viewport()->AddLight(light);
            light->Release();
        }
        // Corner 0 is the hub and the other five run clockwise around it, with y up, from the left
        // edge to the bottom. The fan is left open between the last corner and the first.
        const float corners[6][2] = {{0, 0}, {-0.9f, 0.1f}, {-0.4f, 0.9f}, {0.6f, 0.8f}, {0.9f, -0.2f}, {0.1f, -0.9f}};
        for (int i = 0; i < 6; ++i) {
            const float x = corners[i][0], y = corners[i][1];
            // Depth and normal both vary with the corner, and the normals are not of unit length,
            // so the corners are lit differently.
            vertices.push_back({x, y, 0.2f * x, 0.3f * x, -0.2f * y, -1.0f, x, y});
        }
    }
    ~Fan() {
        for (IDirect3DMaterial* m : materials)
            m->Release();
    }
    // Buffers name a material by its handle, while the object behind it has to live as long as the
    // handle is used. It is therefore kept in materials, and the destructor releases it.
    D3DMATERIALHANDLE Material(D3DCOLORVALUE diffuse, float power) {
        D3DMATERIAL m;
        m.diffuse = m.ambient = diffuse;
        m.specular = {0.6f, 0.6f, 0.6f, 1};
        m.power = power;
        IDirect3DMaterial* material = nullptr;
        target.Device()->CreateMaterial(&material);
        material->SetMaterial(&m);
        D3DMATERIALHANDLE handle = 0;
        material->GetHandle(target.Device(), &handle);
        materials.push_back(material);
        return handle;
    }
};

// The fan's triangles: two facing away, then the four that draw it.
const std::vector<D3DTRIANGLE> kAway = {{0, 2, 1, 0}, {0, 4, 3, 0}};
// The triangles in kAway are the first and third of these with two corners swapped, so they use
// the same vertices but wind the other way.
const std::vector<D3DTRIANGLE> kFan = {{0, 1, 2, 0}, {0, 2, 3, 0}, {0, 3, 4, 0}, {0, 4, 5, 0}};

// The first case of each kind, whole or cut, supplies the expected picture, so the undisturbed one
// must stay ahead of the others of its kind.
TEST(D3DVertexProcessingTest, AVertexIsLitAsItsOwnProcessingSaysHoweverLateATriangleUsesIt) {
    // Each buffer draws the fan lit warm at the identity world; what comes between the processing and
    // the triangles must not change a pixel.
    const struct {
        std::string name;
        // A plain function pointer, so the cases' lambdas cannot capture anything; they get what
        // they need from the Fan and the writer.
        void (*between)(Fan&, D3DBufferWriter&);
        bool clipped;  // the fan is moved across the left edge (its triangles cut)
    } cases[] = {
        {"triangles right after", [](Fan&, D3DBufferWriter&) {}, false},
        {"another record with other states first",
         [](Fan& f, D3DBufferWriter& w) {
             w.State(D3DOP_STATELIGHT, D3DLIGHTSTATE_MATERIAL, f.cold);
             w.State(D3DOP_STATETRANSFORM, D3DTRANSFORMSTATE_WORLD, f.moved);
             w.State(D3DOP_STATELIGHT, D3DLIGHTSTATE_AMBIENT, 0xFF203040);
             // Reads the same six vertices but writes to places 6 to 11, so the places the fan
             // draws from keep what the first processing gave them.
             w.Process(D3DPROCESSVERTICES_TRANSFORMLIGHT, 0, 6, 6);
         },
         false},
        {"processed again without colour under other states",
         [](Fan& f, D3DBufferWriter& w) {
             w.State(D3DOP_STATELIGHT, D3DLIGHTSTATE_MATERIAL, f.cold);
             // Writes over places 0 to 5 themselves. The world matrix is unchanged, so the
             // positions come out the same, and without colour the vertices must keep the warm
             // lighting they were due.
             w.Process(D3DPROCESSVERTICES_TRANSFORMLIGHT | D3DPROCESSVERTICES_NOCOLOR, 0, 0, 6);
         },
         false},
        {"used first by triangles facing away", [](Fan&, D3DBufferWriter& w) { w.Triangles(kAway); }, false},
        {"cut by the view volume", [](Fan&, D3DBufferWriter&) {}, true},
        {"cut, after another record",
         [](Fan& f, D3DBufferWriter& w) {
             w.State(D3DOP_STATELIGHT, D3DLIGHTSTATE_MATERIAL, f.cold);
             w.Process(D3DPROCESSVERTICES_TRANSFORMLIGHT, 0, 6, 6);
         },
         true},
    };
    std::vector<uint16_t> expected[2];
    for (const auto& c : cases) {
        // A new device, target and set of lights for every case, so no state or pixel carries over
        // from the one before.
        Fan fan;
        IDirect3DDevice* device = fan.target.Device();
        // Moves the hub to x = -0.7, still inside, and corners 1 and 2 to -1.6 and -1.1, beyond
        // the edge at -1. The triangles using those corners are cut, and new vertices on the edge
        // need colours from the lit ones.
        const D3DMATRIXHANDLE across = MakeMatrix(device, TranslationMatrix(-0.7f, 0.0f, 0.0f));
        D3DBufferWriter w;
        w.Vertices(fan.vertices);
        WriteTransforms(w, c.clipped ? across : fan.world, fan.view, fan.projection);
        w.State(D3DOP_STATELIGHT, D3DLIGHTSTATE_AMBIENT, 0xFF102030);
        w.State(D3DOP_STATELIGHT, D3DLIGHTSTATE_MATERIAL, fan.warm);
        // The states written above are the ones these six vertices must be lit with, whatever the
        // case writes next.
        w.Process(D3DPROCESSVERTICES_TRANSFORMLIGHT, 0, 0, 6);
        c.between(fan, w);
        w.Triangles(kFan);
        w.Exit();
        ASSERT_EQ(RunBuffer(fan.target, w), D3D_OK) << c.name;
        std::vector<uint16_t> pixels;
        // Copies 40 pixels from each row, matching the size Fan gives its target, so only visible
        // pixels are compared.
        for (int y = 0; y < 40; ++y) {
            const uint16_t* row = fan.target.Colour()->Row(y);
            pixels.insert(pixels.end(), row, row + 40);
        }
        std::vector<uint16_t>& want = expected[c.clipped ? 1 : 0];
        if (want.empty()) {
            want = pixels;
            // Without this, cases that all drew nothing would agree with one another; more than
            // 200 of the 1600 pixels must be non-zero.
            EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](uint16_t p) { return p != 0; }), 200) << c.name;
        } else {
            EXPECT_EQ(pixels, want) << c.name;
        }
    }
}

}  // namespace
