// The person panels' bars and relationship faces: bar lengths in pixels, held to their cell.
#include "game/panels/cWinPersonGraph.h"

#include <gtest/gtest.h>

#include "framework/gfx/tests/GfxTestSupport.h"

namespace {

// Draws person-panel bars into an off-screen buffer and reads one pixel row back to find where
// each bar starts and ends, and its colour. The buffer is blanked before each case, so a span
// belongs to one draw only. The face choice is tested apart from this, by frame number with no
// drawing.
constexpr int32_t kWidth = 260;
constexpr int32_t kHeight = 12;
// Lit() takes a pixel of this value as unlit, so it must differ from both bar colours.
constexpr uint16_t kBlank = 0x1234;

class PersonGraphTest : public GfxTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the buffer is made, and TearDown undoes the two in
        // reverse.
        GfxTest::SetUp();
        buffer = Make(kWidth, kHeight);
        Clear();
    }
    void Clear() {
        ASSERT_TRUE(buffer->LockColor(kJXLockFill));
        buffer->FillRect(kBlank, JXRect{0, 0, kWidth, kHeight}, nullptr);
        buffer->UnlockColor(kJXLockFill);
    }
    void TearDown() override {
        buffer.reset();
        GfxTest::TearDown();
    }
    // The first and one-past-last lit columns of row 5 (both 0 when nothing is lit), and their colour.
    struct Span {
        int32_t from = 0;
        int32_t to = 0;
        uint16_t colour = kBlank;
    };
    // Scans the full buffer width, not just the cell, so a bar that spills over either edge of its
    // cell shows up as a wider span.
    Span Lit() {
        Span span;
        bool seen = false;
        for (int32_t x = 0; x < kWidth; ++x) {
            const uint16_t pixel = Pixel(*buffer, x, 5);
            if (pixel == kBlank)
                continue;
            if (!seen)
                span.from = x;
            seen = true;
            span.to = x + 1;
            span.colour = pixel;
        }
        return span;
    }
    // Built through the buffer itself, so the value can be compared directly with the raw pixels
    // read back.
    uint16_t Green() { return buffer->MakeColor(40, 200, 40); }
    uint16_t Red() { return buffer->MakeColor(200, 40, 40); }

    std::unique_ptr<cJXBuffer> buffer;
};

TEST_F(PersonGraphTest, LevelBarsAreTenthsOfTheCellAndStayInIt) {
    struct Case {
        int32_t value;
        int32_t from;
        int32_t to;
    } cases[] = {
        {5, 10, 29},   // 5 in a 38-pixel cell is 19 pixels
        {0, 0, 0},     // nothing drawn
        {-4, 10, 25},  // drawn as 4
        {10, 10, 48},  // fills the cell
        {11, 10, 48},  // held to the cell
        {32767, 10, 48}, {-32768, 10, 48},
    };
    for (const Case& c : cases) {
        Clear();
        cWinPersonGraph::DrawLevelBar(buffer.get(), 10, 0, 48, kHeight, c.value);
        const Span span = Lit();
        EXPECT_EQ(span.from, c.from) << c.value;
        EXPECT_EQ(span.to, c.to) << c.value;
        // A case ending at 0 expects no bar, and Lit() then leaves the colour at kBlank.
        EXPECT_EQ(span.colour, c.to > 0 ? Green() : kBlank) << c.value;
    }
}

// The cell from 10 to 130 has its centre at 70 and 60 pixels on each side for a value of 100. So
// 50 gives 30 pixels, 1 gives 0.6 and draws nothing, and 101 is held at 60.
TEST_F(PersonGraphTest, SignedBarsGrowFromTheCentreAndStayInTheCell) {
    struct Case {
        int32_t value;
        int32_t from;
        int32_t to;
        bool red;
    } cases[] = {
        {-50, 40, 70, true},  // 30 pixels red left of the centre of a 120-pixel cell
        {50, 70, 100, false},  {0, 0, 0, false},        {1, 0, 0, false},  // below one pixel
        {101, 70, 130, false}, {32767, 70, 130, false}, {-32768, 10, 70, true},
    };
    for (const Case& c : cases) {
        Clear();
        cWinPersonGraph::DrawSignedBar(buffer.get(), 10, 0, 130, kHeight, c.value);
        const Span span = Lit();
        EXPECT_EQ(span.from, c.from) << c.value;
        EXPECT_EQ(span.to, c.to) << c.value;
        EXPECT_EQ(span.colour, c.to == 0 ? kBlank : (c.red ? Red() : Green())) << c.value;
    }
}

TEST_F(PersonGraphTest, RelationshipValuesPickTheFiveFaces) {
    // The values sit on both sides of each boundary: -60 and 60 still belong to the inner faces,
    // and -20 to 20 is the middle one.
    const int32_t values[] = {-61, -60, -21, -20, 20, 21, 60, 61};
    const int32_t frames[] = {0, 1, 1, 2, 2, 3, 3, 4};
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(cWinPersonGraph::FaceFrame(true, values[i]), frames[i]) << values[i];
    // With false as the first argument the middle face is expected, even for a value that would
    // otherwise pick frame 0.
    EXPECT_EQ(cWinPersonGraph::FaceFrame(false, -100), 2);
}

}  // namespace
