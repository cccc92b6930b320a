/*
 * Checks the Mac-style drawing calls on top of Windows GDI: rectangle arithmetic, lines, fills,
 * bevels, arrows, text, ticks, error texts and ports. Drawing tests create a ToolboxCanvas of a
 * given width and height, draw through the global gPortDC, and compare the pixels either one by
 * one or as rows of characters. Mac rectangles and points put the vertical coordinate first, while
 * GDI calls and RECT put the horizontal one first, so the order of arguments changes from line to
 * line.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/platform/cJXDebugStreamW95.h"
#include "host/Headless.h"
#include "host/SystemErrors.h"
#include "resfile/tests/ToolboxCanvas.h"
#include "resfile/toolbox/BevelDrawing.h"
#include "resfile/toolbox/QuickDraw.h"

namespace {

// Takes top, left, bottom, right, the field order of MacRect; MacSetRect below takes left, top,
// right, bottom instead.
MacRect R(int16_t top, int16_t left, int16_t bottom, int16_t right) {
    return MacRect{top, left, bottom, right};
}

bool Same(const MacRect& a, const MacRect& b) {
    return MacEqualRect(&a, &b) != 0;
}

// A point is inside when top <= v < bottom and left <= h < right, here 10 to 29 and 20 to 39.
// Pinning clamps each axis by itself to that range, so (30, 40) becomes (29, 39) and (-5, 0)
// becomes (10, 20).
TEST(QuickDraw, RectanglesKeepTheirRightAndBottomEdgesOutside) {
    const MacRect r = R(10, 20, 30, 40);
    EXPECT_TRUE(MacPtInRect(MacPoint{10, 20}, &r));
    EXPECT_FALSE(MacPtInRect(MacPoint{30, 40}, &r));
    EXPECT_FALSE(MacPtInRect(MacPoint{29, 40}, &r));
    const MacPoint pinned = MacPinRect(&r, MacPoint{30, 40});
    EXPECT_EQ(pinned.v, 29);
    EXPECT_EQ(pinned.h, 39);
    const MacPoint low = MacPinRect(&r, MacPoint{-5, 0});
    EXPECT_EQ(low.v, 10);
    EXPECT_EQ(low.h, 20);

    // No height but a width of 5: one flat axis is enough to make a rectangle empty.
    const MacRect flat = R(5, 5, 5, 10);
    EXPECT_TRUE(MacEmptyRect(&flat));
    EXPECT_FALSE(MacEmptyRect(&r));

    // Starts as something other than zeros, so the check below shows that a failed intersection
    // still writes its result.
    MacRect out = R(1, 1, 1, 1);
    const MacRect far = R(100, 100, 110, 110);
    EXPECT_FALSE(MacSectRect(&r, &far, &out));
    EXPECT_TRUE(Same(out, R(0, 0, 0, 0)));
    const MacRect overlap = R(25, 35, 50, 50);
    EXPECT_TRUE(MacSectRect(&r, &overlap, &out));
    EXPECT_TRUE(Same(out, R(25, 35, 30, 40)));
    // A union takes no notice of empty rectangles.
    MacUnionRect(&r, &flat, &out);
    // The flat rectangle's edges do count: top min(10, 5) = 5, left min(20, 5) = 5, bottom max(30,
    // 5) = 30, right max(40, 10) = 40.
    EXPECT_TRUE(Same(out, R(5, 5, 30, 40)));
}

TEST(QuickDraw, ArithmeticMovesAndConverts) {
    MacRect r;
    MacSetRect(&r, 1, 2, 11, 22);  // left, top, right, bottom
    EXPECT_TRUE(Same(r, R(2, 1, 22, 11)));
    // The horizontal amount comes first: left 1 + 10 = 11, top 2 - 2 = 0. The inset below has the
    // same order, 3 off the left and right, 4 off the top and bottom.
    MacOffsetRect(&r, 10, -2);
    EXPECT_TRUE(Same(r, R(0, 11, 20, 21)));
    MacInsetRect(&r, 3, 4);
    EXPECT_TRUE(Same(r, R(4, 14, 16, 18)));
    const MacPoint c = RectCenter(&r);
    EXPECT_EQ(c.v, 10);
    EXPECT_EQ(c.h, 16);
    // Moves the rectangle and keeps its size, 12 high and 4 wide, hence 6 and 2 to either side of
    // zero.
    CenterRectOnPoint(&r, MacPoint{0, 0});
    EXPECT_TRUE(Same(r, R(-6, -2, 6, 2)));

    RECT win;
    MacRectToWinRect(&r, &win);
    EXPECT_EQ(win.left, -2);
    EXPECT_EQ(win.top, -6);
    EXPECT_EQ(win.right, 2);
    EXPECT_EQ(win.bottom, 6);
    // RECT fields are 32 bits wide and MacRect keeps the low 16: 70000 - 65536 = 4464, 65535
    // becomes -1 and 32768 becomes -32768.
    const RECT wide{70000, -1, 65535, 32768};
    WinRectToMacRect(&r, &wide);
    EXPECT_TRUE(Same(r, R(-1, 4464, -32768, -1)));
}

// The end pixel is left out: from h 1 by 4, pixels 1 to 4 are drawn and the pen rests at 5. Going
// left from 4 by -3 draws 4, 3 and 2. A line of no length therefore draws nothing.
TEST(QuickDraw, LinesStopBeforeTheirEndAndLeaveThePenThere) {
    const struct {
        int16_t h, v, dh, dv;
        std::string picture;
    } cases[] = {
        {1, 1, 4, 0, Rows({"......", ".####.", "......", "......"})},
        {4, 3, -3, 0, Rows({"......", "......", "......", "..###."})},
        {0, 0, 3, 3, Rows({"#.....", ".#....", "..#...", "......"})},
        {5, 0, 0, 3, Rows({".....#", ".....#", ".....#", "......"})},
        {2, 2, 0, 0, Rows({"......", "......", "......", "......"})},
    };
    for (const auto& c : cases) {
        ToolboxCanvas canvas(6, 4);
        MoveToEx(gPortDC, c.h, c.v, nullptr);
        MacLine(c.dh, c.dv);
        EXPECT_EQ(canvas.Ink(), c.picture) << c.h << "," << c.v << " by " << c.dh << "," << c.dv;
        POINT pen{};
        // MoveToEx hands back the previous position, which is how the pen is read; the move to (0,
        // 0) itself doesn't matter.
        MoveToEx(gPortDC, 0, 0, &pen);
        EXPECT_EQ(pen.x, c.h + c.dh);
        EXPECT_EQ(pen.y, c.v + c.dv);
    }
}

TEST(QuickDraw, FramesAndFillsCoverTheRectangleOnly) {
    ToolboxCanvas canvas(7, 6);
    const MacRect frame = R(1, 1, 5, 6);
    MacFrameRect(&frame);
    const MacRect fill = R(2, 2, 4, 4);
    MacFillRectColor(&fill, RGB(255, 0, 0));
    // Seven wide but without height; row 0 of the picture must stay white.
    const MacRect empty = R(0, 0, 0, 7);
    MacFrameRect(&empty);
    EXPECT_EQ(canvas.Picture({{RGB(0, 0, 0), '#'}, {RGB(255, 255, 255), '.'}, {RGB(255, 0, 0), 'r'}}),
              Rows({".......", ".#####.", ".#rr.#.", ".#rr.#.", ".#####.", "......."}));

    // Palette-relative white and plain white both fill with the stock white brush; erasing takes the
    // background colour.
    for (COLORREF white : {COLORREF{0xFFFFFFFF}, COLORREF{0x02FFFFFF}}) {
        // Black first, so that the white read back can only come from the second fill.
        MacFillRectColor(&frame, RGB(0, 0, 0));
        MacFillRectColor(&frame, white);
        EXPECT_EQ(GetPixel(gPortDC, 1, 1), RGB(255, 255, 255)) << std::hex << white;
    }
    MacRGBBackColor(RGB(0, 0, 255));
    MacEraseRect(&fill);
    COLORREF back = 0;
    MacGetBackColor(&back);
    EXPECT_EQ(back, RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(gPortDC, 3, 3), RGB(0, 0, 255));
    // The erased rectangle spans h 2 to 3, so h 4 is the first pixel beyond it and keeps the white
    // of the loop.
    EXPECT_EQ(GetPixel(gPortDC, 4, 3), RGB(255, 255, 255));
}

// Inverting turns index i into 255 - i: grey 10 becomes 245 and white becomes black. With entry i
// set to grey i, the colours read back show the indexes directly. The pixels right of and below
// the rectangle stay white, and a second inversion restores the first.
TEST(QuickDraw, InvertingAnEightBitPortFlipsTheIndexes) {
    ToolboxCanvas canvas(4, 2, 8);  // colour table: entry i is grey i
    SetPixel(gPortDC, 1, 0, RGB(10, 10, 10));
    const MacRect r = R(0, 1, 1, 3);
    MacInvertRect(&r);
    EXPECT_EQ(GetPixel(gPortDC, 1, 0), RGB(245, 245, 245));
    EXPECT_EQ(GetPixel(gPortDC, 2, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(gPortDC, 3, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(gPortDC, 1, 1), RGB(255, 255, 255));
    MacInvertRect(&r);
    EXPECT_EQ(GetPixel(gPortDC, 1, 0), RGB(10, 10, 10));
}

// Letters for the colours in the expected pictures. The grey 's' has two uses: the corner pixels
// where light and dark edges meet, and the face of a pressed bevel.
const std::map<COLORREF, char> kBevelLegend = {{RGB(0xE3, 0xE3, 0xE3), 'L'}, {RGB(0x57, 0x57, 0x57), 'D'},
                                               {RGB(0x83, 0x83, 0x83), 's'}, {RGB(0x9F, 0x9F, 0x9F), 'f'},
                                               {RGB(0xBB, 0xBB, 0xBB), 'p'}, {RGB(255, 255, 255), '.'},
                                               {RGB(0, 0, 0), '#'},          {RGB(255, 0, 0), 'r'}};

// Pressing swaps the light and dark edges and darkens the face from 'f' to 's'. The edges are 2
// pixels thick and lie inside the rectangle, so the spare column and row of the canvas stay white.
TEST(QuickDraw, BevelFramesLightOneCornerAndShadeTheOther) {
    const struct {
        int16_t pressed;
        std::string picture;
    } cases[] = {
        {0, Rows({"LLLLLLs.", "LLLLLsL.", "LLfffDD.", "LLfffDD.", "LsDDDDD.", "sDDDDDD.", "........"})},
        {1, Rows({"DDDDDDs.", "DDDDDsD.", "DDsssLL.", "DDsssLL.", "DsLLLLL.", "sLLLLLL.", "........"})},
    };
    for (const auto& c : cases) {
        ToolboxCanvas canvas(8, 7);
        const MacRect r = R(0, 0, 6, 7);
        DrawBevelFrame(&r, c.pressed);
        EXPECT_EQ(canvas.Picture(kBevelLegend), c.picture) << "pressed " << c.pressed;
    }
}

TEST(QuickDraw, ASunkenWellSurroundsItsRectangle) {
    // Edges centred on the border reach one pixel outside the grown rectangle of 7 by 6, which
    // fills this canvas exactly.
    ToolboxCanvas canvas(9, 8);
    const MacRect r = R(3, 3, 5, 6);  // grown: (1, 1, 7, 8)
    DrawSunkenWell(&r, kColorPanelGrey);
    // The well is the rectangle grown by 2; its 2-pixel edges are centred on the well's border.
    EXPECT_EQ(canvas.Picture(kBevelLegend), Rows({"DDDDDDDDs", "DDDDDDDsD", "DDpppppLL", "DDpppppLL", "DDpppppLL",
                                                  "DDpppppLL", "DsLLLLLLL", "sLLLLLLLL"}));
}

TEST(QuickDraw, ArrowsEndInAClosedHeadShortOfWhichTheShaftStops) {
    ToolboxCanvas canvas(26, 21);
    DrawArrowRel(MacPoint{10, 2}, 20, 0);  // h 2 .. 22
    const std::string ink = canvas.Ink();
    // A row of the ink text is the canvas width plus one separator, 26 + 1 = 27, so pixel (h, v)
    // sits at v * 27 + h.
    const auto at = [&](int h, int v) { return ink[static_cast<size_t>(v * 27 + h)]; };
    for (int h = 2; h < 14; ++h)
        EXPECT_EQ(at(h, 10), '#') << h;  // the shaft runs to h + 12, where the head's back stands
    EXPECT_EQ(at(14, 10), '#');          // the head's back edge crosses the shaft
    EXPECT_EQ(at(22, 10), '#');          // the tip
    EXPECT_EQ(at(23, 10), '.');
    EXPECT_EQ(at(14, 18), '#');  // corners at (h + 12, v + 8) and (h + 12, v - 8)
    EXPECT_EQ(at(14, 2), '#');
    EXPECT_EQ(at(14, 19), '.');
    EXPECT_EQ(at(14, 1), '.');
    EXPECT_EQ(at(18, 6), '#');  // on the edge from the upper corner to the tip
    EXPECT_EQ(at(18, 14), '#');
}

TEST(QuickDraw, AnArrowWithoutLengthIsAnEightPixelDot) {
    ToolboxCanvas canvas(12, 12);
    // Start and end coincide, so there is no direction for a head. The dot covers 2 to 9 on both
    // axes, from 6 - 4 up to but not including 6 + 4.
    DrawArrowTo(MacPoint{6, 6}, MacPoint{6, 6});
    EXPECT_EQ(canvas.Ink(),
              Rows({"............", "............", "....####....", "...######...", "..########..", "..########..",
                    "..########..", "..########..", "...######...", "....####....", "............", "............"}));
}

TEST(QuickDraw, DiagonalArrowsKeepTheirHeadSize) {
    ToolboxCanvas canvas(40, 40);
    DrawArrowToSized(MacPoint{2, 2}, MacPoint{32, 32}, 10);
    // The head vector is (7, 7): sqrt(100 / 2) truncated. Its back corners lie at the tip minus the
    // head vector plus and minus its normal.
    const std::string ink = canvas.Ink();
    const auto at = [&](int h, int v) { return ink[static_cast<size_t>(v * 41 + h)]; };
    EXPECT_EQ(at(32, 32), '#');
    // Tip (32, 32) minus (7, 7) gives the middle of the head's back, (25, 25); the normal leads
    // from there to the corners (18, 32) and (32, 18).
    EXPECT_EQ(at(25 - 7, 25 + 7), '#');
    EXPECT_EQ(at(25 + 7, 25 - 7), '#');
    EXPECT_EQ(at(2, 2), '#');
    // The last shaft pixel before the back of the head at (25, 25).
    EXPECT_EQ(at(24, 24), '#');
}

TEST(QuickDraw, TextEndsAtThePenWithoutMovingIt) {
    ToolboxCanvas canvas(60, 30);
    MoveToEx(gPortDC, 5, 20, nullptr);
    // An opaque background would paint boxes behind the letters; here only the letters themselves
    // may change pixels.
    SetBkMode(gPortDC, TRANSPARENT);
    // A Pascal string: the first byte is the length, 2. The hex escape ends at 'H' only because
    // that is no hex digit; a text starting with a to f would be drawn into it.
    const uint8_t text[] = "\x02Hi";
    MacDrawString(text);
    const std::string once = canvas.Ink();
    POINT pen{};
    MoveToEx(gPortDC, 5, 20, &pen);
    EXPECT_EQ(pen.x, 5);
    EXPECT_EQ(pen.y, 20);
    // Offset 1 and length 2 pick "Hi" out of the buffer, the same text as the Pascal string.
    MacDrawText("xHiy", 1, 2);
    EXPECT_EQ(canvas.Ink(), once);  // the same place: nothing new
    // The ink lies left-aligned at the pen's x and wholly above its y.
    for (int y = 20; y < 30; ++y) {
        for (int x = 0; x < 60; ++x)
            EXPECT_NE(GetPixel(gPortDC, x, y), RGB(0, 0, 0)) << x << "," << y;
    }
    EXPECT_GT(MacStringWidth(text), 0);
    // Rows are 60 + 1 characters long, so the remainder is the column of the first ink found.
    EXPECT_GE(once.find('#') % 61, 5u);
}

TEST(QuickDraw, TextInARectangleWrapsAndAligns) {
    ToolboxCanvas canvas(80, 60);
    SIZE word{};
    GetTextExtentPoint32A(gPortDC, "word", 4, &word);
    // Room for one word and 2 spare pixels, so the second word has to wrap. Centring leaves a
    // pixel free on either side, which is why column 0 must stay clear below.
    const MacRect box = R(0, 0, 60, static_cast<int16_t>(word.cx + 2));
    DrawTextInRect("word word", -1, &box, 1);
    // Two lines, each word centred.
    const std::string ink = canvas.Ink();
    // Looks one and a half line heights down, through the middle of the second line; ink there
    // proves the wrap.
    bool secondLine = false;
    for (int x = 0; x < 80; ++x)
        secondLine = secondLine || GetPixel(gPortDC, x, word.cy + word.cy / 2) == RGB(0, 0, 0);
    EXPECT_TRUE(secondLine);
    for (int y = 0; y < 60; ++y) {
        EXPECT_NE(GetPixel(gPortDC, 0, y), RGB(0, 0, 0));
        EXPECT_NE(GetPixel(gPortDC, word.cx + 2, y), RGB(0, 0, 0));
    }
}

// A tick is a sixtieth of a second, so 1000 ms make 60 and the double-click time of 30 ticks is
// half a second. Both limits are inclusive: a gap of 30 ticks and 4 pixels on each axis still
// count, while 31 ticks or 5 pixels on either axis do not.
TEST(QuickDraw, TicksFollowTheClockAndDoubleClicksNeedTimeAndPlace) {
    const uint32_t before = MacTickCount();
    host::headless::AdvanceClock(1000.0);
    EXPECT_EQ(MacTickCount() - before, 60u);
    EXPECT_EQ(GetDoubleClickTicks(), 30u);
    const MacPoint a{100, 100};
    const struct {
        uint32_t gap;
        MacPoint b;
        bool doubled;
    } cases[] = {{0, {100, 100}, true},
                 {30, {104, 96}, true},
                 {31, {100, 100}, false},
                 {5, {100, 105}, false},
                 {5, {95, 100}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsDoubleClick(1000, 1000 + c.gap, a, c.b) != 0, c.doubled) << c.gap << " " << c.b.h;
}

TEST(QuickDraw, SystemErrorTextsGoToTheDebugOutput) {
    // Declared before the framework double, so it is destroyed after it and the debugStream
    // pointer stays valid throughout.
    cJXDebugStreamW95 debug;
    FrameWorkDouble frameWork;
    frameWork.debugStream = &debug;
    LogSystemErrorText(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(debug.GetText(), "The system cannot find the file specified.\r\n");
    // A number without a text writes nothing.
    LogSystemErrorText(0xDEAD);
    EXPECT_EQ(debug.GetText(), "The system cannot find the file specified.\r\n");
    // Too short for the message: the call returns 0 and leaves the reason in GetLastError, which
    // must be read before another call changes it.
    char small[8];
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, small, sizeof small, nullptr),
              0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(QuickDraw, PortsReleaseTheirWindowContexts) {
    // The current port is global state; it is saved here and set again at the end so other tests
    // are not affected.
    MacPort saved{};
    MacGetPort(&saved);
    HDC memory = CreateCompatibleDC(nullptr);
    MacSetPortDC(memory);
    MacPort port{};
    MacGetPort(&port);
    EXPECT_EQ(port.window, nullptr);
    EXPECT_EQ(port.dc, memory);
    // Clears both globals, so no port refers to the memory context when the test, which created
    // it, deletes it below.
    MacReleasePortDC();
    EXPECT_EQ(gPortDC, nullptr);
    EXPECT_EQ(gPortWindow, nullptr);
    // Without a window the screen conversions leave the point alone.
    MacPoint p{3, 4};
    MacLocalToGlobal(&p);
    EXPECT_EQ(p.v, 3);
    EXPECT_EQ(p.h, 4);
    EXPECT_EQ(MacSetPortWindow(nullptr), nullptr);
    DeleteDC(memory);
    MacSetPort(saved);
}

}  // namespace
