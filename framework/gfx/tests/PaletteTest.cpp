#include "framework/gfx/cJXPaletteW95.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/gfx/cJXBufferColorSurfaceW95DX.h"
#include "framework/gfx/tests/GfxTestSupport.h"

namespace {

TEST(PaletteTest, EntriesExistFromCreateToDestroyAndIndicesAreChecked) {
    cJXPaletteW95 palette;
    const uint8_t red[3] = {255, 0, 0};
    EXPECT_FALSE(palette.SetEntry(0, red));
    uint8_t r = 1, g = 2, b = 3;
    EXPECT_FALSE(palette.GetEntry(0, &r, &g, &b));
    ASSERT_TRUE(palette.Create(16));
    EXPECT_EQ(cJXPaletteW95::BitsForCount(palette.GetCount()), 4);
    EXPECT_EQ(cJXPaletteW95::BitsForCount(256), 8);
    EXPECT_TRUE(palette.GetEntry(15, &r, &g, &b));
    EXPECT_EQ(r + g + b, 0);
    EXPECT_TRUE(palette.SetEntry(15, red));
    EXPECT_EQ(palette.GetEntries()[15].flags, 5);
    EXPECT_FALSE(palette.SetEntry(16, red));
    r = g = b = 7;
    EXPECT_FALSE(palette.GetEntry(16, &r, &g, &b));
    EXPECT_EQ(r, 7);
    EXPECT_TRUE(palette.GetEntry(15, &r, &g, &b));
    EXPECT_EQ(r, 255);
    // A second Create keeps the table; Destroy may run twice.
    EXPECT_TRUE(palette.Create(256));
    EXPECT_EQ(palette.GetCount(), 16u);
    EXPECT_TRUE(palette.Destroy());
    EXPECT_TRUE(palette.Destroy());
    EXPECT_FALSE(palette.IsCreated());
}

TEST(PaletteTest, FindNearestWeighsGreenMostAndTakesTheFirstOfEquals) {
    cJXPaletteW95 palette;
    ASSERT_TRUE(palette.Create(256));
    EXPECT_EQ(palette.FindNearest(10, 10, 10), 0u);  // all entries black: the first
    const uint8_t grey[3] = {100, 100, 100};
    palette.SetEntry(3, grey);
    palette.SetEntry(7, grey);
    EXPECT_EQ(palette.FindNearest(100, 100, 100), 3u);
    // Off by 10 in red (3·100) or by 10 in green (4·100) or blue (2·100): blue's miss is the nearest.
    const uint8_t offRed[3] = {210, 200, 200};
    const uint8_t offGreen[3] = {200, 210, 200};
    const uint8_t offBlue[3] = {200, 200, 210};
    palette.SetEntry(20, offGreen);
    palette.SetEntry(21, offRed);
    palette.SetEntry(22, offBlue);
    EXPECT_EQ(palette.FindNearest(200, 200, 200), 22u);
    palette.SetEntry(22, offGreen);
    EXPECT_EQ(palette.FindNearest(200, 200, 200), 21u);
}

// With a display, the entries are mirrored into a display palette of the palette's size, which a surface
// of 8-bit indices attaches; a buffer of indices kept in 16-bit pixels takes the palette as its own, and a
// 16-bit buffer none.
TEST_F(GfxTest, EntriesAreMirroredIntoTheDisplayPaletteThatIndexedSurfacesAttach) {
    cJXPaletteW95 palette;
    ASSERT_TRUE(palette.Create(256));
    ASSERT_NE(palette.GetDevicePalette(), nullptr);
    const uint8_t teal[3] = {0, 128, 128};
    ASSERT_TRUE(palette.SetEntry(200, teal));
    PALETTEENTRY mirrored{};
    ASSERT_EQ(palette.GetDevicePalette()->GetEntries(0, 200, 1, &mirrored), DD_OK);
    EXPECT_EQ((std::vector<int>{mirrored.peRed, mirrored.peGreen, mirrored.peBlue, mirrored.peFlags}),
              (std::vector<int>{0, 128, 128, 5}));

    cJXBuffer indexed;
    ASSERT_TRUE(indexed.Init(4, 4, JXColorFormat{kJXColor8Bit, 8}, nullptr, JXDepthFormat{}, 0, false));
    EXPECT_EQ(indexed.SetPalette(&palette), nullptr);
    EXPECT_EQ(indexed.GetPalette(), &palette);
    EXPECT_TRUE(indexed.ApplyPalette());

    DDSURFACEDESC description{};
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    description.dwWidth = 4;
    description.dwHeight = 4;
    description.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8 | DDPF_RGB;
    description.ddpfPixelFormat.dwRGBBitCount = 8;
    IDirectDrawSurface* indices = nullptr;
    ASSERT_EQ(GetDirectDraw()->CreateSurface(&description, &indices, nullptr), DD_OK);
    ASSERT_EQ(indices->SetPalette(palette.GetDevicePalette()), DD_OK);
    IDirectDrawPalette* attached = nullptr;
    ASSERT_EQ(indices->GetPalette(&attached), DD_OK);
    PALETTEENTRY seen{};
    ASSERT_EQ(attached->GetEntries(0, 200, 1, &seen), DD_OK);
    EXPECT_EQ(seen.peGreen, 128);
    attached->Release();
    indices->Release();

    auto colour = Make(4, 4);
    EXPECT_EQ(colour->SetPalette(&palette), nullptr);
    EXPECT_EQ(colour->GetPalette(), nullptr);
    // The display's own surface takes no palette: attaching one and taking it off both succeed.
    ASSERT_NE(colour->GetColorSurface(), nullptr);
    EXPECT_TRUE(colour->GetColorSurface()->SetPalette(&palette));
    EXPECT_TRUE(colour->GetColorSurface()->ClearPalette());

    cJXPaletteW95 small;
    ASSERT_TRUE(small.Create(16));
    ASSERT_NE(small.GetDevicePalette(), nullptr);
    EXPECT_TRUE(small.SetEntry(15, teal));
    EXPECT_FALSE(small.SetEntry(16, teal));
    EXPECT_TRUE(small.Destroy());
    EXPECT_EQ(small.GetDevicePalette(), nullptr);
}

}  // namespace
