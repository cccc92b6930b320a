/*
 * Compares software-drawn lines, frames, circles, fills and bevels with expected results pixel by
 * pixel. Lines, frames and circles are drawn on a cleared buffer under a line lock; the pixels
 * that are no longer zero are collected as a set of coordinates and matched against pictures
 * written as rows of text. Blended lines are checked by value as well, so that a pixel mixed twice
 * shows up. The fills run on random pictures from a fixed seed and must agree with a plain
 * breadth-first fill over a copy of the picture.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/gfx/JXPixelBlend.h"
#include "framework/gfx/tests/GfxTestSupport.h"

namespace {

using Points = std::set<std::pair<int32_t, int32_t>>;
// Must not be zero, which Drawn counts as background.
constexpr uint16_t kInk = 0xABCD;

class ShapesTest : public GfxTest {
protected:
    // The pixels that differ from the background after `draw` ran under a line lock.
    template <typename Draw>
    static Points Drawn(cJXBuffer& buffer, Draw draw, bool* answer = nullptr) {
        // The cases of a test share one buffer, so a pixel left by the case before would count as
        // drawn.
        buffer.FillAllUnclipped(0);
        EXPECT_TRUE(buffer.LockColor(kJXLockLine));
        const bool result = draw(buffer);
        if (answer != nullptr)
            *answer = result;
        Points points;
        for (int32_t y = 0; y < buffer.GetHeight(); ++y) {
            for (int32_t x = 0; x < buffer.GetWidth(); ++x) {
                if (buffer.GetPixel(x, y) != 0)
                    points.emplace(x, y);
            }
        }
        buffer.UnlockColor(kJXLockLine);
        return points;
    }

    // A picture: '#' is a drawn pixel, rows top first, its top-left at (left, top).
    static Points Picture(const std::vector<std::string>& rows, int32_t left = 0, int32_t top = 0) {
        // Characters other than '#' are skipped. Rows "##" and "#." placed at left 3, top 8 yield
        // (3, 8), (4, 8) and (3, 9).
        Points points;
        for (size_t y = 0; y < rows.size(); ++y) {
            for (size_t x = 0; x < rows[y].size(); ++x) {
                if (rows[y][x] == '#')
                    points.emplace(left + static_cast<int32_t>(x), top + static_cast<int32_t>(y));
            }
        }
        return points;
    }
};

TEST_F(ShapesTest, LinesFollowTheirCaseTable) {
    struct Case {
        const char* name;
        int32_t x1, y1, x2, y2, thickness;
        Points expected;
    };
    // Lines are walked from the first point, so direction matters. From (0, 0) to (4, 2) the error
    // starts at 2*2 - 4 = 0, and zero already steps down: (1, 1), (2, 1), (3, 2). Backwards the
    // walk gives (3, 1), (2, 1), (1, 0). A thick diagonal puts a square at each point; with
    // thickness 2, (0, 0) to (2, 2) fills columns 0-1, 0-2, 1-3 and 2-3 of its four rows. Going up
    // and left, the square grows up and left instead.
    const Case cases[] = {
        {"clipped horizontal", -10, 5, 10, 5, 1, Picture({"#####"}, 0, 5)},
        {"above the buffer", 0, -5, 4, -1, 1, {}},
        {"right of the buffer", 7, 0, 9, 9, 1, {}},
        {"thick vertical at the right edge", 3, 1, 3, 3, 3, Picture({"##", "##", "##"}, 3, 1)},
        {"thick horizontal at the bottom", 1, 9, 3, 9, 2, Picture({"###"}, 1, 9)},
        {"shallow: a zero error steps diagonally", 0, 0, 4, 2, 1, Picture({"#....", ".##..", "...##"})},
        {"shallow backwards", 4, 2, 0, 0, 1, Picture({"##...", "..##.", "....#"})},
        {"steep", 1, 0, 2, 4, 1, Picture({"#.", "#.", ".#", ".#", ".#"}, 1, 0)},
        {"clipped diagonal", -2, -2, 3, 3, 1, Picture({"#...", ".#..", "..#.", "...#"})},
        {"thick diagonal", 0, 0, 2, 2, 2, Picture({"##..", "###.", ".###", "..##"})},
        {"thick diagonal up and left", 3, 3, 2, 2, 2, Picture({"##.", "###", ".##"}, 1, 1)},
        {"zero thickness", 0, 0, 4, 4, 0, {}},
    };
    auto buffer = Make(5, 10);
    for (const Case& c : cases) {
        bool answer = false;
        const Points got = Drawn(
            *buffer, [&](cJXBuffer& b) { return b.DrawLine(c.x1, c.y1, c.x2, c.y2, kInk, c.thickness); }, &answer);
        // A line that lies outside the buffer or has no thickness draws nothing, yet the call
        // still succeeds.
        EXPECT_TRUE(answer) << c.name;
        EXPECT_EQ(got, c.expected) << c.name;
        // The unclipped call is tried only where the line with its thickness stays inside the 5 x
        // 10 buffer. The thick vertical at the right edge drops out, since 3 + 3 is more than 5.
        if (got.size() == c.expected.size() && c.x1 >= 0 && c.y1 >= 0 && c.x2 < 5 && c.y2 < 10 &&
            c.x1 + c.thickness <= 5 && c.y1 + c.thickness <= 10 && c.x2 + c.thickness <= 5) {
            const Points unclipped = Drawn(
                *buffer, [&](cJXBuffer& b) { return b.DrawLineUnclipped(c.x1, c.y1, c.x2, c.y2, kInk, c.thickness); });
            EXPECT_EQ(unclipped, c.expected) << c.name << " unclipped";
        }
    }
}

TEST_F(ShapesTest, FramesLieInsideTheirRectangle) {
    struct Case {
        const char* name;
        JXRect rect;
        int32_t thickness;
        bool unclipped;
        Points expected;
    };
    // FrameRect takes right and bottom as exclusive, FrameRectUnclipped as inclusive: {0, 0, 4, 3}
    // and {0, 0, 3, 2} give the same frame of 4 x 3. The thickness grows inwards, so two pixels on
    // a 5 x 5 rectangle leave a single hole in the middle, and on the inclusive {1, 1, 4, 5} the
    // two sides meet and fill it.
    const Case cases[] = {
        {"one pixel wide", {0, 0, 4, 3}, 1, false, Picture({"####", "#..#", "####"})},
        {"two pixels wide", {0, 1, 5, 6}, 2, false, Picture({"#####", "#####", "##.##", "#####", "#####"}, 0, 1)},
        {"a one-pixel rectangle", {2, 2, 3, 3}, 1, false, Picture({"#"}, 2, 2)},
        {"clipped at the top left", {-2, -2, 3, 3}, 1, false, Picture({"..#", "..#", "###"})},
        {"clipped at the bottom right", {3, 8, 7, 12}, 1, false, Picture({"##", "#."}, 3, 8)},
        {"unclipped: right and bottom inclusive", {0, 0, 3, 2}, 1, true, Picture({"####", "#..#", "####"})},
        {"unclipped two wide", {1, 1, 4, 5}, 2, true, Picture({"####", "####", "####", "####", "####"}, 1, 1)},
        {"unclipped single pixel", {4, 9, 4, 9}, 1, true, Picture({"#"}, 4, 9)},
    };
    auto buffer = Make(5, 10);
    for (const Case& c : cases) {
        bool answer = false;
        const Points got = Drawn(
            *buffer,
            [&](cJXBuffer& b) {
                cIJXBuffer& drawing = b;
                return c.unclipped ? drawing.FrameRectUnclipped(c.rect, kInk, c.thickness)
                                   : drawing.FrameRect(c.rect, kInk, c.thickness);
            },
            &answer);
        EXPECT_TRUE(answer) << c.name;
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(ShapesTest, ThickBlendedLinesMixEachPixelOnce) {
    auto buffer = Make(12, 12);
    JXColorFormat format;
    buffer->GetColorFormat(&format);
    const uint16_t white = buffer->MakeColor(255, 255, 255);
    uint16_t once = 0;
    // Blending white over zero once gives about half of each channel, a second blend about three
    // quarters, so a pixel touched by two overlapping steps of the thick line would differ from
    // this value.
    BlendPixelRoutineFor(format.code)(&once, white, 0.5f);
    for (const auto& [x2, y2] : std::vector<std::pair<int32_t, int32_t>>{{9, 4}, {2, 10}, {0, 9}, {11, 1}}) {
        const Points got =
            Drawn(*buffer, [&](cJXBuffer& b) { return b.DrawBlendedLine(5, 5, x2, y2, white, 3, 0.5f); });
        ASSERT_FALSE(got.empty());
        // Drawn gave up its lock but left the line in the buffer, so the values can be read under
        // a new lock.
        buffer->LockColor(kJXLockLine);
        for (const auto& [x, y] : got)
            EXPECT_EQ(buffer->GetPixel(x, y), once) << x << "," << y << " to " << x2 << "," << y2;
        buffer->UnlockColor(kJXLockLine);
    }
}

TEST_F(ShapesTest, CirclesFollowTheMidpointWalk) {
    const std::vector<std::string> outline = {"..###..", ".#...#.", "#.....#", "#.....#",
                                              "#.....#", ".#...#.", "..###.."};
    const std::vector<std::string> disc = {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."};
    const std::vector<std::string> ring = {"..###..", ".#####.", "###.###", "##...##", "###.###", ".#####.", "..###.."};
    struct Case {
        const char* name;
        int32_t kind;  // 0 outline or ring, 1 disc
        int32_t left, top, right, thickness;
        bool answer;
        Points expected;
    };
    // The radius is half of right minus left, rounded down: 1 to 7 and 1 to 8 both give 3, hence
    // the same disc 7 pixels across. For -3 to 3 the centre falls on (0, 0), and clipping leaves
    // the lower right quarter with its centre lines. A thickness that reaches the radius leaves no
    // hole.
    const Case cases[] = {
        {"outline", 0, 1, 2, 7, 1, true, Picture(outline, 1, 2)},
        {"disc", 1, 1, 2, 7, 0, true, Picture(disc, 1, 2)},
        {"ring", 0, 1, 2, 7, 2, true, Picture(ring, 1, 2)},
        {"thickness at the radius fills", 0, 1, 2, 7, 3, true, Picture(disc, 1, 2)},
        {"odd width rounds the radius down", 1, 1, 2, 8, 0, true, Picture(disc, 1, 2)},
        {"clipped at the top-left", 1, -3, -3, 3, 0, true, Picture({"####", "####", "###.", "##.."}, 0, 0)},
        {"outside the range", 1, -5000, 0, 10, 0, false, {}},
        {"right before left", 1, 5, 0, 2, 0, false, {}},
    };
    auto buffer = Make(12, 12);
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so an answer that is never written fails
        // the case.
        bool answer = !c.answer;
        const Points got = Drawn(
            *buffer,
            [&](cJXBuffer& b) {
                return c.kind == 1 ? b.FillCircle(c.left, c.top, c.right, 0, kInk)
                                   : b.DrawCircle(c.left, c.top, c.right, 0, kInk, c.thickness);
            },
            &answer);
        EXPECT_EQ(answer, c.answer) << c.name;
        EXPECT_EQ(got, c.expected) << c.name;
    }
    // The fourth argument has no effect on the result: 0 in the table and 99 here give the same
    // circle, whose height follows from left and right.
    const Points unclipped = Drawn(*buffer, [](cJXBuffer& b) { return b.DrawCircleUnclipped(1, 2, 7, 99, kInk, 1); });
    EXPECT_EQ(unclipped, Picture(outline, 1, 2));
}

// The fills against a breadth-first fill written here.
Points ReferenceFill(const std::vector<uint16_t>& picture, int32_t width, int32_t height, int32_t x, int32_t y,
                     bool (*passable)(uint16_t, uint16_t, uint16_t), uint16_t a, uint16_t b) {
    // A pixel is marked when it is queued, so it enters the queue only once. Only the four direct
    // neighbours connect, not the diagonals. The start must lie inside the picture; if it is not
    // passable, the result is empty.
    Points seen;
    std::deque<std::pair<int32_t, int32_t>> queue;
    auto at = [&](int32_t px, int32_t py) { return picture[static_cast<size_t>(py * width + px)]; };
    if (!passable(at(x, y), a, b))
        return seen;
    queue.emplace_back(x, y);
    seen.emplace(x, y);
    while (!queue.empty()) {
        auto [px, py] = queue.front();
        queue.pop_front();
        const std::pair<int32_t, int32_t> next[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen.count({nx, ny}) || !passable(at(nx, ny), a, b))
                continue;
            seen.emplace(nx, ny);
            queue.emplace_back(nx, ny);
        }
    }
    return seen;
}

TEST_F(ShapesTest, FillsMatchAnIndependentFillOnRandomPictures) {
    std::mt19937 random(9);
    constexpr int32_t kW = 37;
    constexpr int32_t kH = 23;
    auto buffer = Make(kW, kH);
    for (int round = 0; round < 60; ++round) {
        std::vector<uint16_t> picture(kW * kH);
        const uint16_t colours[] = {1, 2, 3};
        const int spread = 2 + round % 2;  // two or three colours: large and small regions
        for (uint16_t& p : picture)
            p = colours[random() % spread];
        const int32_t x = static_cast<int32_t>(random() % kW);
        const int32_t y = static_cast<int32_t>(random() % kH);
        const bool boundary = round % 3 == 0;
        // The picture holds colours from 1 to 3. A boundary fill stops at the border 1 and also at
        // its own colour 2, so with three colours it spreads through 3 and with two it changes
        // nothing. The flood fill uses 9, which does not occur in the picture.
        const uint16_t fill = boundary ? 2 : 9;
        const uint16_t border = 1;
        ASSERT_TRUE(buffer->LockColor(kJXLockPixels));
        for (int32_t py = 0; py < kH; ++py) {
            for (int32_t px = 0; px < kW; ++px)
                buffer->PutPixel(px, py, picture[static_cast<size_t>(py * kW + px)]);
        }
        Points expected;
        if (boundary) {
            ASSERT_TRUE(buffer->BoundaryFill(x, y, fill, border));
            // A function pointer accepts only lambdas without captures, so the two colours are
            // passed along as arguments.
            expected = ReferenceFill(
                picture, kW, kH, x, y, [](uint16_t p, uint16_t f, uint16_t b) { return p != f && p != b; }, fill,
                border);
        } else {
            ASSERT_TRUE(buffer->FloodFill(x, y, fill));
            // Taken from the copy, because the buffer has already been filled at this point.
            const uint16_t seed = picture[static_cast<size_t>(y * kW + x)];
            expected = ReferenceFill(
                picture, kW, kH, x, y, [](uint16_t p, uint16_t s, uint16_t) { return p == s; }, seed, 0);
        }
        for (int32_t py = 0; py < kH; ++py) {
            for (int32_t px = 0; px < kW; ++px) {
                const uint16_t want = expected.count({px, py}) ? fill : picture[static_cast<size_t>(py * kW + px)];
                ASSERT_EQ(buffer->GetPixel(px, py), want) << "round " << round << " at " << px << "," << py;
            }
        }
        buffer->UnlockColor(kJXLockPixels);
    }
}

TEST_F(ShapesTest, FillingWithTheSeedsOwnColourChangesNothing) {
    auto buffer = Make(6, 4);
    Pattern(*buffer);
    ASSERT_TRUE(buffer->LockColor(kJXLockPixels));
    const uint16_t seed = buffer->GetPixel(0, 1);
    // A fill that tells finished pixels by their changed colour could run forever here. The next
    // two calls start on a border pixel and outside the buffer; all three succeed and change
    // nothing.
    EXPECT_TRUE(buffer->FloodFill(0, 1, seed));
    EXPECT_TRUE(buffer->BoundaryFill(0, 1, 7, seed));
    EXPECT_TRUE(buffer->FloodFill(-1, 0, 5));
    buffer->UnlockColor(kJXLockPixels);
    auto reference = Make(6, 4);
    Pattern(*reference);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(Pixel(*buffer, x, y), Pixel(*reference, x, y));
    }
}

TEST_F(ShapesTest, BevelsLightTheTopLeftAndShadeTheBottomRight) {
    auto buffer = Make(8, 6);
    ASSERT_TRUE(buffer->DrawBevelRGB(JXRect{1, 1, 6, 5}, 200, 200, 200, true, true));
    const uint16_t light = buffer->MakeColor(255, 255, 255);
    // The rectangle covers x 1 to 5 and y 1 to 4. The right column is shaded from its top pixel
    // (5, 1) on, so that corner belongs to the shadow and the light is still seen at (4, 1).
    const uint16_t shadow = buffer->MakeColor(144, 144, 144);
    const uint16_t face = buffer->MakeColor(200, 200, 200);
    EXPECT_EQ(Pixel(*buffer, 1, 1), light);
    EXPECT_EQ(Pixel(*buffer, 4, 1), light);
    EXPECT_EQ(Pixel(*buffer, 1, 3), light);
    EXPECT_EQ(Pixel(*buffer, 5, 1), shadow);
    EXPECT_EQ(Pixel(*buffer, 5, 4), shadow);
    EXPECT_EQ(Pixel(*buffer, 2, 4), shadow);
    EXPECT_EQ(Pixel(*buffer, 3, 2), face);
    EXPECT_EQ(Pixel(*buffer, 0, 0), 0);
    EXPECT_EQ(Pixel(*buffer, 6, 5), 0);
    // With both flags off, light and shadow change places. The packed colour must lead to the same
    // two shades as the separate channels did.
    ASSERT_TRUE(buffer->DrawBevel(JXRect{1, 1, 6, 5}, face, false, false));
    EXPECT_EQ(Pixel(*buffer, 1, 1), shadow);
    EXPECT_EQ(Pixel(*buffer, 5, 4), light);
}

}  // namespace
