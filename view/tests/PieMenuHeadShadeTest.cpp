// The shade behind the pie menu's head: dark grey inside two thirds of the radius, fading into the
// picture toward the edge, the head itself (near pixels) untouched, and only inside the clip.
#include "view/drawing/PieMenuHeadShade.h"

#include <gtest/gtest.h>

#include <vector>

#include "view/palette/ColorTables.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/tests/GameColors565.h"
#include "view/tests/SpriteFixtures.h"

namespace {

constexpr int kSide = 80;
constexpr int kCentre = 40;
constexpr int kRadius = 30;  // inner circle 20: squared radii 400 and 900

// The shade reads and writes pixels in the game's 5-6-5 layout.
class PieMenuHeadShadeTest : public ::testing::Test {
protected:
    GameColors565 colors;
};

struct Buffers {
    std::vector<uint16_t> colour = std::vector<uint16_t>(kSide * kSide, 0);
    std::vector<uint16_t> depth = std::vector<uint16_t>(kSide * kSide, 2000);
    SpriteBlitTarget Target() {
        SpriteBlitTarget target;
        AimBlitTarget(target, colour.data(), depth.data(), kSide, kSide);
        return target;
    }
    uint16_t& At(int x, int y) { return colour[static_cast<size_t>(y * kSide + x)]; }
    uint16_t& DepthAt(int x, int y) { return depth[static_cast<size_t>(y * kSide + x)]; }
};

TEST_F(PieMenuHeadShadeTest, GreyInsideFadingOutsideAndTheHeadKeepsItsColour) {
    Buffers b;
    const uint16_t picture = ConvertRGBToPixel(200u << 16 | 100u << 8 | 60u);
    std::fill(b.colour.begin(), b.colour.end(), picture);
    const uint32_t rgb = ConvertPixelToRGB(picture);
    const int c[3] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                      static_cast<int>(rgb & 0xFF)};
    const int grey = (c[0] + c[1] + c[2]) / 6 + 8;
    const auto blend = [&](int e) {
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i)
            out = out << 8 | static_cast<uint32_t>((grey * (255 - e) + c[i] * e) / 256);
        return ConvertRGBToPixel(out);
    };
    ASSERT_NE(picture, 0);
    const uint16_t greyPixel = ConvertRGBToPixel(static_cast<uint32_t>(grey << 16 | grey << 8 | grey));
    b.DepthAt(kCentre - 1, kCentre) = 500;   // the head
    b.DepthAt(kCentre - 2, kCentre) = 1000;  // as near as the shade's depth
    const struct {
        int dx, dy;
        uint16_t expected;
    } points[] = {
        {0, 0, greyPixel},     // the centre
        {20, 0, greyPixel},    // d = 400, on the inner circle
        {25, 0, blend(115)},   // d = 625: e = 225 * 256 / 500
        {29, 0, blend(225)},   // d = 841
        {21, 21, blend(246)},  // d = 882
        {30, 0, picture},      // d = 900: outside
        {-1, 0, picture},      // the head
        {-2, 0, picture},      // not deeper than the shade
        {-30, -30, picture},   // the square's corner
    };
    const JXRect square = ShadeHeadDisc(b.Target(), kCentre, kCentre, kRadius);
    EXPECT_EQ(square.left, kCentre - kRadius);
    EXPECT_EQ(square.top, kCentre - kRadius);
    EXPECT_EQ(square.right, kCentre + kRadius);
    EXPECT_EQ(square.bottom, kCentre + kRadius);
    for (const auto& p : points)
        EXPECT_EQ(b.At(kCentre + p.dx, kCentre + p.dy), p.expected) << p.dx << "," << p.dy;
}

TEST_F(PieMenuHeadShadeTest, OnlyThePartInsideTheClipAndTheBuffersIsShadedAndReported) {
    Buffers b;
    std::fill(b.colour.begin(), b.colour.end(), ConvertRGBToPixel(0xFFFFFF));
    SpriteBlitTarget target = b.Target();
    target.clip = MacRect{0, 0, static_cast<int16_t>(kSide), static_cast<int16_t>(kCentre)};  // the left half
    const JXRect square = ShadeHeadDisc(target, kCentre, 10, kRadius);
    EXPECT_EQ(square.left, kCentre - kRadius);
    EXPECT_EQ(square.top, 0);
    EXPECT_EQ(square.right, kCentre);
    EXPECT_EQ(square.bottom, 10 + kRadius);
    EXPECT_NE(b.At(kCentre - 1, 10), ConvertRGBToPixel(0xFFFFFF));
    EXPECT_EQ(b.At(kCentre, 10), ConvertRGBToPixel(0xFFFFFF));
    // Nothing of it inside: nothing shaded, nothing reported.
    const JXRect outside = ShadeHeadDisc(b.Target(), -100, -100, kRadius);
    EXPECT_GE(outside.left, outside.right);
}

}  // namespace
