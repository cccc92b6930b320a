/*
 * Counts differing pixels between DirectDraw surfaces and duplicates a surface, using 16-bit
 * pixels written through Row. The fixture makes one DirectDraw object per test and lists the
 * surfaces it hands out, so that TearDown can release them before the object.
 */
#include <gtest/gtest.h>

#include "resfile/toolbox/SurfaceRoutines.h"

namespace {

class SurfaceRoutines : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(DirectDrawCreate(nullptr, &dd_, nullptr), DD_OK); }
    void TearDown() override {
        for (IDirectDrawSurface* s : made_)
            s->Release();
        dd_->Release();
    }
    IDirectDrawSurface* Surface(int width, int height) {
        DDSURFACEDESC desc;
        // The flags name the fields of the description that are filled in below.
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        IDirectDrawSurface* s = nullptr;
        EXPECT_EQ(dd_->CreateSurface(&desc, &s, nullptr), DD_OK);
        made_.push_back(s);
        return s;
    }
    IDirectDraw* dd_ = nullptr;
    std::vector<IDirectDrawSurface*> made_;
};

TEST_F(SurfaceRoutines, CountsWholePixelsThatDiffer) {
    IDirectDrawSurface* a = Surface(6, 4);
    IDirectDrawSurface* b = Surface(6, 4);
    EXPECT_EQ(CountDifferentPixels(a, b), 0);
    a->Row(0)[5] = 0x0100;  // only the high byte of the last pixel of a row
    a->Row(3)[0] = 0x0001;
    b->Row(2)[2] = 0xFFFF;
    // A pixel counts once however many of its bits differ, so the three changed places give 3.
    EXPECT_EQ(CountDifferentPixels(a, b), 3);
    // Only the rows and columns both have.
    IDirectDrawSurface* small = Surface(3, 2);
    // The shared area is 3 by 2, so the changed pixel in row 2 of b lies outside it.
    EXPECT_EQ(CountDifferentPixels(small, b), 0);
    EXPECT_EQ(CountDifferentPixels(b, small), 0);
    EXPECT_EQ(a->LockDepth(), 0);
}

TEST_F(SurfaceRoutines, ADuplicateHasTheSameDescriptionAndPixels) {
    IDirectDrawSurface* a = Surface(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            a->Row(y)[x] = static_cast<uint16_t>(0x1234 + 7 * x + 100 * y);
    }
    IDirectDrawSurface* copy = DuplicateSurface(dd_, a);
    ASSERT_NE(copy, nullptr);
    // Listing the copy hands its release to TearDown.
    made_.push_back(copy);
    EXPECT_EQ(copy->Width(), 5);
    EXPECT_EQ(copy->Height(), 3);
    EXPECT_EQ(CountDifferentPixels(a, copy), 0);
    // Column 4 adds 7 * 4 = 28 and row 2 adds 200.
    EXPECT_EQ(copy->Row(2)[4], 0x1234 + 28 + 200);
}

}  // namespace
