// Regions, fonts and offscreen bitmaps of the toolbox layer.
#include <gtest/gtest.h>

#include <cstring>

#include "resfile/tests/TestPalette.h"
#include "resfile/tests/ToolboxCanvas.h"
#include "resfile/toolbox/MacFont.h"
#include "resfile/toolbox/MacRegion.h"
#include "resfile/toolbox/OffscreenBitmap.h"

namespace {

TEST(MacRegion, APortWithoutClipGivesAnInvalidRegionThatHoldsEverything) {
    ToolboxCanvas canvas(8, 8);
    MacRegion region;
    region.GetClip();
    EXPECT_FALSE(region.IsValid());
    EXPECT_TRUE(region.ContainsPoint(MacPoint{-30000, 31000}));
    MacRect bounds;
    region.GetBounds(&bounds);
    EXPECT_EQ(bounds.left, -32000);
    EXPECT_EQ(bounds.bottom, 32000);

    // Selected, an invalid region turns clipping off again.
    MacRegion corner(MacRect{0, 0, 2, 2});
    // This clip lets the fill reach pixels 0 and 1 in each direction, which leaves (2, 2) white.
    corner.SetClip();
    const MacRect all{0, 0, 8, 8};
    MacFillRectColor(&all, RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(gPortDC, 2, 2), RGB(255, 255, 255));
    region.SetClip();
    MacFillRectColor(&all, RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(gPortDC, 7, 7), RGB(0, 0, 0));
}

// Rectangles are given as top, left, bottom, right. {1, 1, 5, 6} and {3, 4, 6, 10} meet in {3, 4,
// 5, 6}, two rows by two columns, and both the bounds and the drawn pixels must show it.
TEST(MacRegion, TheEditorsClipIsTheIntersectionOfItsAreaAndThePortsClip) {
    ToolboxCanvas canvas(10, 6);
    MacRegion window(MacRect{1, 1, 5, 6});
    window.SetClip();
    MacRegion clip;
    clip.GetClip();
    EXPECT_TRUE(clip.IsValid());
    MacRegion area(MacRect{3, 4, 6, 10});
    area.Sect(clip);
    area.SetClip();
    MacRect bounds;
    area.GetBounds(&bounds);
    EXPECT_EQ(bounds.top, 3);
    EXPECT_EQ(bounds.left, 4);
    EXPECT_EQ(bounds.bottom, 5);
    EXPECT_EQ(bounds.right, 6);
    EXPECT_TRUE(area.ContainsPoint(MacPoint{3, 4}));
    // Points are vertical first. Row 5 is the bottom edge, which lies outside the region just as
    // the right edge does.
    EXPECT_FALSE(area.ContainsPoint(MacPoint{5, 4}));
    const MacRect all{0, 0, 6, 10};
    MacFillRectColor(&all, RGB(0, 0, 0));
    EXPECT_EQ(canvas.Ink(), Rows({"..........", "..........", "..........", "....##....", "....##....", ".........."}));
    MacRegion copy;
    // Copy takes a raw handle, so this checks that the shape itself comes across.
    copy.Copy(area.GetHandle());
    copy.GetBounds(&bounds);
    EXPECT_EQ(bounds.right, 6);
}

// A point is 1/72 inch: 7 * 96 / 72 = 9.33, rounded to 9. The expected metrics come from a font
// made directly with GDI, so the test does not depend on the real sizes of the installed typeface.
TEST(MacFont, SizesArePointsAtNinetySixDotsPerInch) {
    ToolboxCanvas canvas(4, 4);
    MacFont font("Arial", 7, 0);
    ASSERT_TRUE(font.Owns());
    // 7 points at 96 dots per inch are 9 pixels of character height.
    HFONT reference = CreateFontA(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    // GDI reports metrics for the font selected in the device context, so the reference has to be
    // selected to be measured. The former font goes back before the deletion, because a selected
    // object must not be deleted.
    HGDIOBJ old = SelectObject(gPortDC, reference);
    TEXTMETRICA expected{};
    GetTextMetricsA(gPortDC, &expected);
    SelectObject(gPortDC, old);
    DeleteObject(reference);
    EXPECT_EQ(font.GetHeight(), expected.tmHeight);
    EXPECT_EQ(font.GetAscent(), expected.tmAscent);
    MacFont bold("Arial", 7, 1);
    // The two differ in style alone, 0 against 1, and must still be separate GDI fonts.
    EXPECT_NE(bold.GetHandle(), font.GetHandle());
}

TEST(MacFont, ASharedHandleIsDeletedByItsLastOwner) {
    ToolboxCanvas canvas(4, 4);
    HFONT handle = nullptr;
    // Held by pointer so that the test decides when the last owner goes away.
    auto* second = new MacFont();
    {
        MacFont first("Courier New", 10, 0);
        // The bare handle is kept to ask GDI about the font once both owners are gone.
        handle = first.GetHandle();
        *second = first;
        EXPECT_FALSE(first.IsSoleHolder());
    }
    // The first is gone; the font still draws for the second.
    EXPECT_TRUE(second->IsSoleHolder());
    MacFont previous;
    // Select hands back the font that was in the port and also stores it in the holder, without
    // ownership.
    EXPECT_NE(second->Select(&previous), nullptr);
    EXPECT_EQ(previous.GetHandle() != nullptr, true);
    EXPECT_FALSE(previous.Owns());
    EXPECT_GT(second->GetHeight(), 0);
    // Puts the earlier font back first; the shared font must be out of the port before its last
    // owner deletes it.
    previous.Select();
    delete second;
    EXPECT_FALSE(DeleteObject(handle));  // already deleted by its last owner
}

TEST(MacFont, AHolderOfThePreviousFontNeverDeletesIt) {
    ToolboxCanvas canvas(4, 4);
    HFONT plain = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(gPortDC, plain);
    {
        MacFont holder;
        // Declared after the holder and so destroyed before it, which is why the holder restores
        // the plain font inside the block.
        MacFont font("Arial", 9, 0);
        EXPECT_EQ(font.Select(&holder), plain);
        EXPECT_EQ(holder.GetHandle(), plain);
        EXPECT_FALSE(holder.Owns());
        holder.Select();
    }
    // The plain font must leave the device context before the deletion below can tell whether it
    // still exists.
    SelectObject(gPortDC, old);
    EXPECT_TRUE(DeleteObject(plain));  // still there to delete
}

TEST(OffscreenBitmap, RowsRunBottomUpWithANegativeStride) {
    TestPalette palette;
    OffscreenBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateWithPalette(MacRect{0, 0, 10, 20}, &palette));
    MacRect bounds;
    bitmap.GetBounds(&bounds);
    EXPECT_EQ(bounds.right, 20);
    EXPECT_EQ(bounds.bottom, 10);
    EXPECT_EQ(bitmap.GetStride(), -20);
    // The base address is that of the top row, which lies highest in memory; adding the stride of
    // -20 steps one row down the picture.
    uint8_t* top = bitmap.GetBaseAddr();
    top[0] = 7;
    (top + bitmap.GetStride())[3] = 9;
    // The top row is the last 20 bytes of the pixel memory, so a 21st byte is already outside.
    EXPECT_TRUE(bitmap.ContainsBytes(top, 20));
    EXPECT_FALSE(bitmap.ContainsBytes(top, 21));
    // Nine strides down is the lowest address, and 10 rows * 20 bytes = 200 cover the whole bitmap
    // from there. One byte lower is outside.
    EXPECT_TRUE(bitmap.ContainsBytes(top + 9 * bitmap.GetStride(), 200));
    EXPECT_FALSE(bitmap.ContainsBytes(top + 9 * bitmap.GetStride() - 1, 2));

    // Drawn through the port, the pixels are where the address says; the colours are the palette's.
    bitmap.BeginDraw(nullptr);
    // Entry i of the test palette is red i, green 255 - i, blue i / 2, so index 7 shows as (7,
    // 248, 3).
    EXPECT_EQ(GetPixel(gPortDC, 0, 0), RGB(7, 248, 3));
    EXPECT_EQ(GetPixel(gPortDC, 3, 1), RGB(9, 246, 4));
    // One pixel in the bottom right corner. Its colour is exactly that of entry 100, so the byte
    // stored there must be 100.
    const MacRect spot{9, 19, 10, 20};
    MacFillRectColor(&spot, RGB(100, 155, 50));
    RGBQUAD entry{};
    EXPECT_EQ(GetDIBColorTable(gPortDC, 200, 1, &entry), 1u);
    EXPECT_EQ(entry.rgbRed, 200);
    EXPECT_EQ(entry.rgbGreen, 55);
    EXPECT_EQ(entry.rgbBlue, 100);
    bitmap.EndDraw();
    EXPECT_EQ((top + 9 * bitmap.GetStride())[19], 100);

    OffscreenBitmap none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.ContainsBytes(top, 1));
    none.GetBounds(&bounds);
    EXPECT_EQ(bounds.bottom, 0);
    EXPECT_FALSE(none.CreateWithPalette(MacRect{0, 0, 0, 5}, &palette));
    // Left 10 and right 0 make a negative width, refused just like the zero height above.
    EXPECT_FALSE(none.CreateWithPalette(MacRect{0, 10, 5, 0}, &palette));
}

TEST(OffscreenBitmap, BeginDrawClipsToTheBoundsAndRestoresThePort) {
    TestPalette palette;
    GamePaletteScope scope(&palette);
    ToolboxCanvas canvas(4, 4);
    HDC before = gPortDC;
    OffscreenBitmap bitmap(MacRect{0, 0, 8, 8});
    ASSERT_TRUE(bitmap.IsValid());
    MacRect clipped;
    uint8_t* top = nullptr;
    int32_t stride = 0;
    // Reaches past the top and the right edge of the 8 by 8 bitmap; cut to it, {-3, 4, 5, 12}
    // becomes {0, 4, 5, 8}.
    const MacRect wanted{-3, 4, 5, 12};
    bitmap.BeginDrawGetBits(&wanted, &clipped, &top, &stride);
    EXPECT_EQ(gPortDC, bitmap.GetDC());
    EXPECT_EQ(clipped.top, 0);
    EXPECT_EQ(clipped.left, 4);
    EXPECT_EQ(clipped.bottom, 5);
    EXPECT_EQ(clipped.right, 8);
    // The address is that of the bitmap's own top left pixel, not of the clipped rectangle's
    // corner.
    EXPECT_EQ(top, bitmap.GetBaseAddr());
    EXPECT_EQ(stride, -8);
    bitmap.EndDraw();
    EXPECT_EQ(gPortDC, before);
}

TEST(OffscreenBitmap, CopyBitsCopiesPixelForPixelOrStretches) {
    TestPalette palette;
    OffscreenBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateWithPalette(MacRect{0, 0, 2, 3}, &palette));
    uint8_t* top = bitmap.GetBaseAddr();
    const uint8_t rows[2][3] = {{10, 20, 30}, {40, 50, 60}};
    // Rows are written one at a time through the stride, since bitmap rows are padded to four
    // bytes and three pixels do not fill one.
    for (int y = 0; y < 2; ++y)
        std::memcpy(top + y * bitmap.GetStride(), rows[y], 3);
    ToolboxCanvas canvas(8, 4);
    bitmap.CopyBits(MacRect{0, 0, 2, 3}, MacRect{1, 1, 3, 4});
    const auto colour = [&](uint8_t i) { return RGB(i, 255 - i, i / 2); };
    EXPECT_EQ(GetPixel(gPortDC, 1, 1), colour(10));
    EXPECT_EQ(GetPixel(gPortDC, 3, 2), colour(60));
    EXPECT_EQ(GetPixel(gPortDC, 4, 2), RGB(255, 255, 255));
    // Three columns spread over six, from x = 2 to 7, so each source column is drawn twice: 10 at
    // 2 and 3, 20 at 4 and 5.
    bitmap.CopyBits(MacRect{0, 0, 2, 3}, MacRect{0, 2, 2, 8});
    EXPECT_EQ(GetPixel(gPortDC, 2, 0), colour(10));
    EXPECT_EQ(GetPixel(gPortDC, 3, 0), colour(10));
    EXPECT_EQ(GetPixel(gPortDC, 4, 0), colour(20));
    EXPECT_EQ(GetPixel(gPortDC, 7, 1), colour(60));
}

TEST(OffscreenBitmap, FlipsRowsThenColumns) {
    TestPalette palette;
    OffscreenBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateWithPalette(MacRect{0, 0, 3, 2}, &palette));
    uint8_t* top = bitmap.GetBaseAddr();
    const int32_t s = bitmap.GetStride();
    const uint8_t start[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    for (int y = 0; y < 3; ++y)
        std::memcpy(top + y * s, start[y], 2);
    // The second argument reverses the rows, giving 5 6, 3 4, 1 2; the middle row stays where it
    // is.
    bitmap.Flip(0, 1);
    EXPECT_EQ(top[0], 5);
    EXPECT_EQ((top + s)[1], 4);
    EXPECT_EQ((top + 2 * s)[0], 1);
    // Both flags together: the rows turn back to 1 2, 3 4, 5 6, then each row is reversed to 2 1,
    // 4 3, 6 5.
    bitmap.Flip(1, 1);
    EXPECT_EQ(top[0], 2);
    EXPECT_EQ(top[1], 1);
    EXPECT_EQ((top + 2 * s)[0], 6);
}

}  // namespace
