// The sweep meter: each paint draws one column at the sweep position, a line per channel at least one
// pixel tall in the channel's colour, and moves the sweep one pixel right, wrapping at the right edge.
#include "game/debug/cSweepMeter.h"

#include <gtest/gtest.h>

#include "framework/gfx/tests/GfxTestSupport.h"

namespace {

constexpr int32_t kWidth = 12;
constexpr int32_t kHeight = 40;
constexpr uint16_t kBlank = 0x1234;

class SweepMeterTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        buffer = Make(kWidth, kHeight);
        ASSERT_TRUE(buffer->LockColor(kJXLockFill));
        buffer->FillRect(kBlank, JXRect{0, 0, kWidth, kHeight}, nullptr);
        buffer->UnlockColor(kJXLockFill);
    }
    void TearDown() override {
        buffer.reset();
        GfxTest::TearDown();
    }
    // The rows from the bottom of a column that are not blank, counted until the first blank one.
    int32_t LitRows(int32_t x) {
        int32_t rows = 0;
        while (rows < kHeight && Pixel(*buffer, x, kHeight - 1 - rows) != kBlank)
            ++rows;
        return rows;
    }
    uint16_t Colour(uint32_t rgb) { return buffer->MakeColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

    std::unique_ptr<cJXBuffer> buffer;
    cSweepMeter meter;
};

TEST_F(SweepMeterTest, EachPaintDrawsAColumnAtTheSweepAndWrapsAtTheRightEdge) {
    const JXRect area{0, 0, kWidth, kHeight};
    meter.SetScale(2.0);
    // Only channel 0 rises above the others' one pixel; the last channel, drawn last, tops the others'.
    meter.SetChannelValue(0, 21.0);
    struct Case {
        int32_t channel;
        double value;
        int32_t height;
    } heights[] = {{0, 21.0, 11}, {1, 0.0, 1}, {2, -5.0, 1}, {3, 2.9, 1}, {4, 3.0, 2}};
    for (const Case& c : heights) {
        meter.SetChannelValue(c.channel, c.value);
        EXPECT_EQ(meter.GetChannelHeight(c.channel), c.height) << c.channel;
    }
    meter.SetChannelValue(4, 0.0);
    for (int32_t paint = 0; paint < kWidth; ++paint) {
        EXPECT_EQ(meter.GetSweepPosition(), paint);
        meter.DrawSweep(buffer.get(), area);
        EXPECT_EQ(LitRows(paint), 11) << paint;
        // The bottom pixel is the last channel's (it draws over the others), except on dotted columns.
        if (paint % cSweepMeter::kDotColumnStep != 0) {
            EXPECT_EQ(Pixel(*buffer, paint, kHeight - 1),
                      Colour(meter.GetChannelColour(cSweepMeter::kChannelCount - 1)));
        }
        EXPECT_EQ(Pixel(*buffer, paint, kHeight - 2), Colour(meter.GetChannelColour(0))) << paint;
        if (paint + 1 < kWidth) {
            EXPECT_EQ(LitRows(paint + 1), 0) << paint;
        }
    }
    EXPECT_EQ(meter.GetSweepPosition(), 0);
}

TEST_F(SweepMeterTest, TheChannelsCycleSixColoursAndTheCaptionNamesTheSelectedOne) {
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(meter.GetChannelColour(i), meter.GetChannelColour(i + 6)) << i;
    EXPECT_NE(meter.GetChannelColour(0), meter.GetChannelColour(1));
    EXPECT_EQ(meter.GetCaptionText(), "no label, 1.00 units per px");
    meter.SetChannelLabel(2, "frame");
    meter.SetSelectedChannel(2);
    meter.SetScale(0.5);
    meter.SetUnitName("ms");
    EXPECT_EQ(meter.GetCaptionText(), "frame, 0.50 ms per px");
}

}  // namespace
