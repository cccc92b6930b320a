/*
 * Drives AnimDevice in both of its set-ups: attached to surfaces the caller made, and standing
 * alone through Init, where it makes its own. The first tests check which surfaces and which 3D
 * device it settles on. The copy tests then compare the render surface pixel by pixel after
 * BlitToRenderSurface, with the blitter working, refused, or facing lost surfaces; they need
 * AttachForCopies to run first, and a known fill so that untouched pixels can be told apart.
 * Switches in host::headless bring about the failures.
 */
#include "XRD/device/AnimDevice.h"

#include <cstring>

#include "XRD/tests/DisplayFixture.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

class AnimDeviceTest : public DisplayFixture {
protected:
    // The false after the depth of 16 is the flipping argument, and it stays false even for a
    // front surface with a back buffer. When a test then finds flipping on, it was the surface
    // that decided it.
    XRDResult Attach(AnimDevice& device, IDirectDrawSurface* front, IDirectDrawSurface* render,
                     IDirectDrawSurface* zBuffer, bool intoBack = false, const GUID* guid = nullptr,
                     int32_t preferRGB = 1) {
        return device.AttachToDirectDraw(window, directDraw, front, render, zBuffer, kWidth, kHeight, 16, false,
                                         intoBack, guid, preferRGB, kGameMaterialRampSize);
    }
    // The device over fresh front and render surfaces, and a patterned source to copy from.
    void AttachForCopies(AnimDevice& device) {
        front = Surface(kWidth, kHeight);
        render = Surface(kWidth, kHeight);
        source = Surface(kWidth, kHeight);
        ASSERT_EQ(Attach(device, front, render, nullptr), XRD_OK);
        Pattern(source);
    }

    // Null until AttachForCopies fills them. The attach tests declare locals of the same names,
    // which hide these.
    IDirectDrawSurface* front = nullptr;
    IDirectDrawSurface* render = nullptr;
    IDirectDrawSurface* source = nullptr;
};

// Rendering into the back buffer is asked for here, but this front surface has none, so the
// caller's render surface is used and flipping stays off.
TEST_F(AnimDeviceTest, AFrontWithoutBackBufferRendersIntoTheCallersSurface) {
    IDirectDrawSurface* front = Surface(kWidth, kHeight);
    IDirectDrawSurface* render = Surface(kWidth, kHeight);
    IDirectDrawSurface* depth = Surface(kWidth, kHeight, DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY);
    AnimDevice device;
    ASSERT_EQ(Attach(device, front, render, depth, true, &IID_IDirect3DRGBDevice), XRD_OK);
    EXPECT_FALSE(device.IsPageFlipping());
    EXPECT_FALSE(device.OwnsDirectDraw());
    EXPECT_EQ(device.GetRenderSurface(), render);
    EXPECT_EQ(device.GetBackSurface(), nullptr);
    EXPECT_EQ(device.GetZBufferSurface(), depth);
    EXPECT_NE(device.GetDirect3D(), nullptr);
    EXPECT_EQ(device.GetMaterialRampSize(), kGameMaterialRampSize);
    EXPECT_EQ(device.GetFrontRect().right, kWidth);
    // Everything is damaged from the start, in all three lists.
    for (int age : {0, 1, 2}) {
        // Age 0 stands for the current list, which has its own accessor; GetDamageList is asked
        // for ages 1 and 2.
        XRDDamageList& list = age == 0 ? device.GetCurrentDamageList() : device.GetDamageList(age);
        ASSERT_EQ(list.Rects().size(), 1u) << age;
        EXPECT_EQ(list.Rects()[0].right, kWidth);
    }
}

TEST_F(AnimDeviceTest, ABackBufferTurnsFlippingOnAndMayBeTheRenderSurface) {
    IDirectDrawSurface* front = FlipChain(kWidth, kHeight);
    ASSERT_NE(front, nullptr);
    IDirectDrawSurface* render = Surface(kWidth, kHeight);
    {
        // This device lives in a scope of its own, so it is gone before the second one attaches to
        // the same front surface.
        AnimDevice device;
        ASSERT_EQ(Attach(device, front, render, nullptr, true, &IID_IDirect3DRGBDevice), XRD_OK);
        EXPECT_TRUE(device.IsPageFlipping());
        ASSERT_NE(device.GetBackSurface(), nullptr);
        EXPECT_EQ(device.GetRenderSurface(), device.GetBackSurface());
    }
    AnimDevice device;
    ASSERT_EQ(Attach(device, front, render, nullptr), XRD_OK);
    EXPECT_TRUE(device.IsPageFlipping());
    EXPECT_EQ(device.GetRenderSurface(), render);
    EXPECT_NE(device.GetBackSurface(), render);
    // Without a z-buffer of the caller's, one of the device's size is attached to the render surface.
    ASSERT_NE(device.GetZBufferSurface(), nullptr);
    DDSCAPS caps;
    caps.dwCaps = DDSCAPS_ZBUFFER;
    IDirectDrawSurface* attached = nullptr;
    ASSERT_EQ(render->GetAttachedSurface(&caps, &attached), DD_OK);
    EXPECT_EQ(attached, device.GetZBufferSurface());
    // GetAttachedSurface adds a reference, which has to be given back.
    attached->Release();
    EXPECT_EQ(device.GetZBufferSurface()->Width(), kWidth);
}

// With no GUID passed, the preferRGB argument picks the device: 1 gives RGB and 0 gives Ramp. When
// the devices are hidden the attach fails either way.
TEST_F(AnimDeviceTest, TheDeviceIsChosenByTheEmulationFlag) {
    struct Case {
        int32_t preferRGB;
        bool hidden;
        XRDResult result;
        const char* name;
    };
    const Case cases[] = {
        {1, false, XRD_OK, "RGB Emulation"},
        {0, false, XRD_OK, "Ramp Emulation"},
        {1, true, XRD_ERR_NO_D3D_DEVICE, ""},
        {0, true, XRD_ERR_NO_D3D_DEVICE, ""},
    };
    IDirectDrawSurface* front = Surface(kWidth, kHeight);
    IDirectDrawSurface* render = Surface(kWidth, kHeight);
    IDirectDrawSurface* depth = Surface(kWidth, kHeight, DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY);
    for (const Case& c : cases) {
        host::headless::HideDirect3DDevices(c.hidden);
        AnimDevice device;
        EXPECT_EQ(Attach(device, front, render, depth, true, nullptr, c.preferRGB), c.result) << c.preferRGB;
        EXPECT_STREQ(device.GetChosenDevice().name, c.name);
        if (c.result != XRD_OK) {
            // After a failed choice the name is empty and the GUID is the "none" value, so nothing
            // is left half chosen.
            EXPECT_EQ(device.GetDirect3DDeviceGuid(), kNoDirect3DDeviceGuid);
            continue;
        }
        EXPECT_FALSE(device.RendersIntoBackBuffer());  // the flag is taken only with a device GUID
        EXPECT_FALSE(device.GetChosenDevice().isHardware);
        EXPECT_TRUE(device.GetChosenDevice().depth16);
        EXPECT_TRUE(device.GetChosenDevice().perspectiveTextures);
        EXPECT_EQ(device.GetDeviceList().size(), 2u);
    }
}

// The four rectangles are empty in one direction, in both, in the other, and inverted, with right
// and bottom below left and top. Each must count as done with no pixel written.
TEST_F(AnimDeviceTest, RectanglesEmptyInEitherDimensionAreNotCopied) {
    AnimDevice device;
    AttachForCopies(device);
    Fill(render, 0x1111);
    // The display refuses empty rectangles: any blit attempted would answer an error.
    for (const JXRect& r : {JXRect{5, 5, 5, 10}, JXRect{5, 5, 5, 5}, JXRect{5, 5, 10, 5}, JXRect{9, 9, 5, 5}}) {
        EXPECT_EQ(device.BlitToRenderSurface(source, r, POINT{0, 0}, nullptr, 0), XRD_OK);
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(render->Row(y)[x], 0x1111);
}

// Which pixels of the render surface hold the source's after copying `from` to `to`.
void ExpectCopied(const IDirectDrawSurface* render, const IDirectDrawSurface* source, const JXRect& from, POINT to) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Maps a target pixel back to the source. Copying (3, 4)-(23, 14) to (30, 20), pixel
            // (30, 20) comes from (3, 4) and (49, 29) from (22, 13), the last one inside because
            // right and bottom are exclusive. All other pixels must still hold 0x1111, so the
            // caller fills the surface with it first.
            const int sx = x - to.x + from.left;
            const int sy = y - to.y + from.top;
            const bool inside = sx >= from.left && sx < from.right && sy >= from.top && sy < from.bottom;
            ASSERT_EQ(render->Row(y)[x], inside ? source->Row(sy)[sx] : 0x1111) << x << ", " << y;
        }
    }
}

TEST_F(AnimDeviceTest, WithoutABlitterTheSoftwareCopyMovesWholeRows) {
    AnimDevice device;
    AttachForCopies(device);
    Fill(render, 0x1111);
    const JXRect from{3, 4, 23, 14};
    // The refusal is armed for one blit only, which is why the second copy below reaches the
    // blitter without any reset.
    host::headless::InjectNoBlitter(1);
    EXPECT_EQ(device.BlitToRenderSurface(source, from, POINT{30, 20}, nullptr, 0), XRD_OK);
    ExpectCopied(render, source, from, POINT{30, 20});
    // The same copy through the blitter gives the same picture.
    Fill(render, 0x1111);
    EXPECT_EQ(device.BlitToRenderSurface(source, from, POINT{30, 20}, nullptr, 0), XRD_OK);
    ExpectCopied(render, source, from, POINT{30, 20});
}

TEST_F(AnimDeviceTest, WithoutABlitterAKeyedCopyLeavesTheKeyOut) {
    AnimDevice device;
    AttachForCopies(device);
    // Every other pixel of the source's first row is the key.
    for (int x = 0; x < kWidth; x += 2)
        source->Row(0)[x] = 0;
    DDBLTFX fx;
    // The key is a range, and equal ends make it the single value 0.
    fx.ddckSrcColorkey = DDCOLORKEY{0, 0};
    // The same keyed copy runs through the software path and then the blitter, and both must leave
    // the same picture.
    for (bool blitter : {false, true}) {
        Fill(render, 0x1111);
        if (!blitter)
            host::headless::InjectNoBlitter(1);
        EXPECT_EQ(device.BlitToRenderSurface(source, JXRect{0, 0, 8, 2}, POINT{10, 10}, &fx, DDBLT_KEYSRCOVERRIDE),
                  XRD_OK);
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(render->Row(10)[10 + x], x % 2 == 0 ? 0x1111 : source->Row(0)[x]) << blitter << " " << x;
            // The second row is expected whole, which relies on Pattern putting no 0 among its
            // first eight pixels.
            EXPECT_EQ(render->Row(11)[10 + x], source->Row(1)[x]) << blitter << " " << x;
        }
    }
}

// The device restores the surfaces it was attached to, but not the source, which belongs to the
// caller. It retries once and then reports the loss instead of looping.
TEST_F(AnimDeviceTest, ALostSurfaceIsRestoredAndTheCopyTriedOnce) {
    AnimDevice device;
    AttachForCopies(device);
    const JXRect from{0, 0, 8, 8};
    host::headless::InjectSurfaceLoss(1);
    // Every surface is struck, the source too: the retry finds it still lost and answers so.
    EXPECT_EQ(device.BlitToRenderSurface(source, from, POINT{0, 0}, nullptr, 0), DDERR_SURFACELOST);
    EXPECT_EQ(render->IsLost(), DD_OK);  // restored by the device
    EXPECT_EQ(front->IsLost(), DD_OK);
    // Once the source is back the copy goes through.
    ASSERT_EQ(source->Restore(), DD_OK);
    // Restoring a surface gives back its memory, not its contents, so both pictures are drawn
    // again before the copy is compared.
    Pattern(source);
    Fill(render, 0x1111);
    EXPECT_EQ(device.BlitToRenderSurface(source, from, POINT{2, 3}, nullptr, 0), XRD_OK);
    ExpectCopied(render, source, from, POINT{2, 3});
}

TEST_F(AnimDeviceTest, TheStandAlonePathRefusesModesLargerThanItLists) {
    AnimDevice device;
    EXPECT_EQ(device.Init(window, true, 1280, 1024, 16), XRD_ERR_NO_SUCH_DEVICE);
    AnimDevice windowed;
    // A second device is used because the first one's Init failed. Both 20 and 30 are below the
    // minimum, so each side is raised by itself.
    ASSERT_EQ(windowed.Init(window, false, 20, 30, 16), XRD_OK);
    EXPECT_TRUE(windowed.OwnsDirectDraw());
    EXPECT_FALSE(windowed.IsPageFlipping());
    // Never smaller than 50 x 50.
    EXPECT_EQ(windowed.GetWidth(), kMinDeviceSize);
    EXPECT_EQ(windowed.GetHeight(), kMinDeviceSize);
    ASSERT_NE(windowed.GetRenderSurface(), nullptr);
    EXPECT_EQ(windowed.GetRenderSurface()->Width(), kMinDeviceSize);
    EXPECT_NE(windowed.GetZBufferSurface(), nullptr);
    EXPECT_STREQ(windowed.GetChosenDevice().name, "RGB Emulation");
}

TEST_F(AnimDeviceTest, TheStandAlonePathSwitchesBetweenFullScreenAndAWindow) {
    AnimDevice device;
    ASSERT_EQ(device.Init(window, true, 640, 480, 16), XRD_OK);
    EXPECT_TRUE(device.IsFullScreen());
    EXPECT_TRUE(device.IsPageFlipping());
    ASSERT_NE(device.GetBackSurface(), nullptr);
    // Even with a back buffer, the stand-alone device draws into a separate render surface.
    EXPECT_NE(device.GetRenderSurface(), device.GetBackSurface());
    EXPECT_EQ(device.GetFrontRect().right, 640);
    // Arguments of -1 keep the present values: only full screen is switched off, and the width is
    // still 640 afterwards.
    ASSERT_EQ(device.SetDisplay(0, -1, -1, -1), XRD_OK);
    EXPECT_FALSE(device.IsFullScreen());
    EXPECT_FALSE(device.IsPageFlipping());
    EXPECT_EQ(device.GetBackSurface(), nullptr);
    EXPECT_EQ(device.GetWidth(), 640);
    // The size limit of Init also holds when an existing device changes its display.
    EXPECT_EQ(device.SetDisplay(1, 1280, 1024, -1), XRD_ERR_NO_SUCH_DEVICE);
}

}  // namespace
