// The rasteriser's four- and eight-pixel loops against its plain one-pixel loop: every triangle of a
// table, in every combination of depth, texture, shading and specular, gives the same colour and depth
// pixels and the same extent. The eight-pixel loop is checked where the processor runs it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "host/src/d3d/DeviceState.h"
#include "host/src/d3d/TriangleRasteriser.h"

namespace {

// 67 is 16 * 4 + 3 and also 8 * 8 + 3, so a full row leaves three pixels over in both the four-
// and the eight-pixel loop. Corners in the table such as x 66.9 are placed for this width and have
// to move with it.
constexpr int kWidth = 67;
constexpr int kHeight = 45;

// A corner already on the screen: x and y in pixels, z as depth and rhw as the reciprocal of w, 1
// where there is no perspective.
struct Corner {
    float x, y, z, rhw;
};

struct TriangleCase {
    const char* name;
    Corner a, b, c;
};

// Each entry aims at a row length, a position or a depth at which a loop taking several pixels at
// once could part from the plain one. The name appears in the failure message.
const TriangleCase kTriangles[] = {
    {"small", {10.2f, 5.1f, 0.2f, 1}, {20.7f, 9.4f, 0.5f, 1}, {8.3f, 14.9f, 0.8f, 1}},
    {"thin across", {1.1f, 20.0f, 0.3f, 1}, {65.3f, 21.2f, 0.4f, 1}, {1.0f, 20.6f, 0.35f, 1}},
    {"thin down", {30.0f, 0.4f, 0.1f, 1}, {30.9f, 44.2f, 0.9f, 1}, {29.7f, 44.0f, 0.6f, 1}},
    {"huge", {-900.0f, -700.0f, 0.5f, 1}, {1200.0f, -50.0f, 0.2f, 1}, {40.0f, 900.0f, 0.7f, 1}},
    {"off screen", {100.0f, 10.0f, 0.5f, 1}, {140.0f, 20.0f, 0.5f, 1}, {90.0f, 30.0f, 0.5f, 1}},
    {"partly off", {-20.5f, -10.3f, 0.0f, 1}, {50.2f, 3.3f, 1.0f, 1}, {5.5f, 60.1f, 0.5f, 1}},
    {"tiny at the right edge", {64.2f, 40.1f, 0.3f, 1}, {66.9f, 43.0f, 0.4f, 1}, {64.5f, 44.8f, 0.5f, 1}},
    {"rows of nine to twelve ending at the right edge",
     {55.2f, 10.1f, 0.2f, 1},
     {66.9f, 12.0f, 0.6f, 1},
     {55.6f, 20.3f, 0.4f, 1}},
    {"short rows at both tips, a long middle",
     {20.3f, 2.2f, 0.3f, 1},
     {40.7f, 14.5f, 0.6f, 1},
     {22.1f, 30.6f, 0.4f, 1}},
    {"an odd number of short rows at the right edge",
     {64.6f, 30.2f, 0.2f, 1},
     {66.9f, 32.0f, 0.7f, 1},
     {65.1f, 35.4f, 0.5f, 1}},
    {"tiny at the left edge", {0.1f, 1.0f, 0.3f, 1}, {2.5f, 3.0f, 0.4f, 1}, {0.2f, 4.0f, 0.5f, 1}},
    {"degenerate", {5.0f, 5.0f, 0.5f, 1}, {25.0f, 15.0f, 0.5f, 1}, {45.0f, 25.0f, 0.5f, 1}},
    {"a point", {12.0f, 12.0f, 0.5f, 1}, {12.0f, 12.0f, 0.5f, 1}, {12.0f, 12.0f, 0.5f, 1}},
    {"on pixel centres", {0.5f, 0.5f, 0.25f, 1}, {60.5f, 0.5f, 0.25f, 1}, {0.5f, 40.5f, 0.75f, 1}},
    {"perspective", {3.0f, 2.0f, 0.1f, 2.0f}, {64.0f, 8.0f, 0.6f, 0.25f}, {20.0f, 43.0f, 0.9f, 0.7f}},
    {"beyond the depth range", {4.0f, 4.0f, -0.5f, 1}, {60.0f, 10.0f, 1.5f, 1}, {10.0f, 40.0f, 0.5f, 1}},
    {"on and beyond the far plane", {2.3f, 3.1f, 1.0f, 1}, {50.6f, 19.7f, 1.4f, 1}, {6.2f, 41.8f, 1.0f, 1}},
};

// The order counts: the first test casts 0, 1 and 2 to these values.
enum class Texture { kNone, kPowerOfTwo, kOdd };

// The buffers of one drawing and what RasteriseTriangle reported. Each Picture starts out
// identical, so two of them can be compared whole; colour 0x1234 marks a pixel that was not
// written.
struct Picture {
    std::vector<uint16_t> colour = std::vector<uint16_t>(kWidth * kHeight, 0x1234);
    std::vector<uint16_t> depth;
    D3DRECT extent{0, 0, 0, 0};
    bool drawn = false;

    // Away from the far-plane pixels the product wraps at 65536, which scatters neighbouring
    // depths: i 1 gives 7919 and i 9 gives 71271 - 65536 = 5735. The largest product, 3014 * 7919,
    // still fits an int.
    Picture() {
        // Depths that hide some pixels and not others, with some at the far plane itself, where a
        // triangle on or beyond it ties.
        for (int i = 0; i < kWidth * kHeight; ++i)
            depth.push_back(i % 11 == 0 ? uint16_t{65535} : static_cast<uint16_t>((i * 7919) % 65536));
    }
};

// The casts wrap at 256, so x 7 gives 259 - 256 = 3. As 37 and 53 are odd, the first two channels
// together differ for each texel of the sizes used here, and a texel fetched from the wrong place
// shows.
D3DTexels Texels(int width, int height) {
    D3DTexels texels;
    texels.width = width;
    texels.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            texels.texels.emplace_back(static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53),
                                       static_cast<uint8_t>((x + y) * 11));
    }
    return texels;
}

// Both tests fill this by position, so a flag moved or inserted here changes what their
// initialisers mean.
struct Combination {
    bool zEnable, zWrite, flat, perspective, specular, decal;
    Texture texture;
};

// Words for a failure message. Writing depth without testing it is not mentioned, nor is
// perspective without a texture.
std::string Describe(const TriangleCase& triangle, const Combination& m) {
    return std::string(triangle.name) +
           (m.zEnable ? (m.zWrite ? ", depth tested and written" : ", depth tested") : "") + (m.flat ? ", flat" : "") +
           (m.texture == Texture::kNone ? ""
            : m.perspective             ? ", perspective"
                                        : ", affine") +
           (m.texture == Texture::kOdd ? " 5x3 texture" : "") + (m.specular ? ", specular" : "") +
           (m.decal ? ", decal" : "");
}

Picture Draw(const TriangleCase& triangle, const Combination& m, const D3DTexels& texels, D3DPixelLoop loop) {
    // The target only borrows the buffers and the extent of this picture, which therefore has to
    // stay in place until RasteriseTriangle has returned.
    Picture picture;
    D3DRasterTarget target;
    target.colour = picture.colour.data();
    // The pitch counts pixels, not bytes: rows follow each other without a gap in a vector of
    // 16-bit values.
    target.colourPitch = kWidth;
    target.depth = picture.depth.data();
    target.depthPitch = kWidth;
    // Right and bottom are exclusive: the last column is 66 and the last row 44.
    target.right = kWidth;
    target.bottom = kHeight;
    target.red = ChannelOfMask(0xF800);
    target.green = ChannelOfMask(0x07E0);
    target.blue = ChannelOfMask(0x001F);
    target.zEnable = m.zEnable;
    target.zWrite = m.zWrite;
    target.flat = m.flat;
    target.perspective = m.perspective;
    target.specular = m.specular;
    target.decal = m.decal;
    target.texture = m.texture == Texture::kNone ? nullptr : &texels;
    target.extent = &picture.extent;
    target.loop = loop;

    // The screen vertices point into this array, so it has to outlive the call that draws them.
    D3DClipVertex values[3];
    const Corner corners[3] = {triangle.a, triangle.b, triangle.c};
    D3DScreenVertex screen[3];
    for (int i = 0; i < 3; ++i) {
        const float f = static_cast<float>(i);
        // Each corner gets its own values so that interpolation has work to do. Red runs 0.2, 0.5,
        // 0.8; u runs -1.3, 0.8, 2.9 and v 0.4, 2.1, 7.2, so the texture coordinates leave 0..1 on
        // both sides and have to wrap.
        values[i].r = 0.2f + 0.3f * f, values[i].g = 0.9f - 0.4f * f, values[i].b = 0.5f;
        values[i].sr = 0.1f * f, values[i].sg = 0.05f, values[i].sb = 0.6f - 0.3f * f;
        values[i].u = -1.3f + 2.1f * f, values[i].v = 0.4f + 1.7f * f * f;
        screen[i] = D3DScreenVertex{corners[i].x, corners[i].y, corners[i].z, corners[i].rhw, &values[i]};
    }
    picture.drawn = RasteriseTriangle(target, screen[0], screen[1], screen[2], values[1]);
    return picture;
}

// The faster loops: four pixels at a time, and eight where the processor has them.
std::vector<D3DPixelLoop> FasterLoops() {
    std::vector<D3DPixelLoop> loops{D3DPixelLoop::kFour};
    // The eight-pixel loop joins only where it can run; elsewhere the tests still compare the
    // four-pixel loop.
    if (EightPixelLoopAvailable())
        loops.push_back(D3DPixelLoop::kWidest);
    return loops;
}

const char* Name(D3DPixelLoop loop) {
    return loop == D3DPixelLoop::kFour ? "four-pixel loop: " : "eight-pixel loop: ";
}

TEST(D3DPixelLoopTest, TheWiderLoopsDrawWhatThePlainLoopDraws) {
    const D3DTexels square = Texels(8, 8), odd = Texels(5, 3);
    int drawnPixels = 0;
    for (const TriangleCase& triangle : kTriangles) {
        // The low six bits are the flags and the rest picks the texture. For example 137 is 2 * 64
        // + 9: the odd texture with zEnable and perspective on.
        for (int bits = 0; bits < 64 * 3; ++bits) {
            const Combination m{(bits & 1) != 0,
                                (bits & 2) != 0,
                                (bits & 4) != 0,
                                (bits & 8) != 0,
                                (bits & 16) != 0,
                                (bits & 32) != 0,
                                static_cast<Texture>(bits / 64)};
            const D3DTexels& texels = m.texture == Texture::kOdd ? odd : square;
            // The plain loop's picture is the reference for each faster loop.
            const Picture plain = Draw(triangle, m, texels, D3DPixelLoop::kPlain);
            for (D3DPixelLoop loop : FasterLoops()) {
                const Picture wide = Draw(triangle, m, texels, loop);
                const std::string what = Name(loop) + Describe(triangle, m);
                ASSERT_EQ(wide.drawn, plain.drawn) << what;
                ASSERT_EQ(wide.colour, plain.colour) << what;
                ASSERT_EQ(wide.depth, plain.depth) << what;
                EXPECT_EQ(wide.extent.x1, plain.extent.x1) << what;
                EXPECT_EQ(wide.extent.y1, plain.extent.y1) << what;
                EXPECT_EQ(wide.extent.x2, plain.extent.x2) << what;
                EXPECT_EQ(wide.extent.y2, plain.extent.y2) << what;
            }
            // Counted on the plain picture alone, so the total below does not depend on which
            // loops the processor offers.
            for (uint16_t c : plain.colour)
                drawnPixels += c != 0x1234;
        }
    }
    // The table draws something.
    EXPECT_GT(drawnPixels, 100000);
}

TEST(D3DPixelLoopTest, RandomTrianglesDrawTheSameInBothLoops) {
    std::mt19937 random(59);
    // The ranges reach ten pixels past the picture on each side and a little outside depth 0..1,
    // so clamping at the borders is exercised too.
    std::uniform_real_distribution<float> x(-10.0f, 77.0f), y(-10.0f, 55.0f), z(-0.1f, 1.1f), w(0.2f, 3.0f);
    const D3DTexels texels = Texels(16, 16);
    for (int i = 0; i < 400; ++i) {
        // Braced initialisers are evaluated from left to right, so the random numbers reach the
        // corners in a fixed order.
        const TriangleCase triangle{"random",
                                    {x(random), y(random), z(random), w(random)},
                                    {x(random), y(random), z(random), w(random)},
                                    {x(random), y(random), z(random), w(random)}};
        // The periods 3, 5, 2 and 7 share no factor, so each mix of these four flags comes up
        // within 210 triangles. Depth testing stays on, decal off.
        const Combination m{true, i % 3 != 0, i % 5 == 0, i % 2 == 0, i % 7 != 0, false, Texture::kPowerOfTwo};
        const Picture plain = Draw(triangle, m, texels, D3DPixelLoop::kPlain);
        for (D3DPixelLoop loop : FasterLoops()) {
            const Picture wide = Draw(triangle, m, texels, loop);
            ASSERT_EQ(wide.colour, plain.colour) << Name(loop) << "triangle " << i;
            ASSERT_EQ(wide.depth, plain.depth) << Name(loop) << "triangle " << i;
        }
    }
}

}  // namespace
