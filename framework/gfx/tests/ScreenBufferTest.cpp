/*
 * Runs the screen buffer on a windowed screen of 64 x 48 and reads single pixels back from the
 * host's current frame to see what reached the window. The fixture makes the window and sets the
 * cooperative level before a test creates the screen, and it takes the screen down before the
 * window. Presenting is followed along both paths: the screen's own blit, and an attached device
 * that copies just the damage handed to it. Further tests cover the move to system memory, a lost
 * surface and clamping to the screen.
 */
#include "framework/gfx/XRDDamageList.h"
#include "framework/gfx/cIJXScreenPresenter.h"
#include "framework/gfx/cJXBufferColorSurfaceW95DX.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/cJXScreenBuffer.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "host/Display.h"
#include "host/Windows.h"

namespace {

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A windowed screen of 64 x 48 on a test window standing in for the main window.
class ScreenBufferTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = &PlainProc;
        wc.lpszClassName = "ScreenTest";
        // Runs before each test with the same class name, so the result is not checked; the handle
        // assertion below shows whether the class is there.
        RegisterClassA(&wc);
        gMainWindowHandle = CreateWindowExA(0, "ScreenTest", "", 0, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(gMainWindowHandle, nullptr);
        // DirectDraw refuses to create surfaces until a cooperative level is set, so this has to
        // precede CreateScreen.
        ASSERT_EQ(GetDirectDraw()->SetCooperativeLevel(gMainWindowHandle, DDSCL_NORMAL), DD_OK);
    }
    void TearDown() override {
        // The fixture's members outlive TearDown, so the screen is destroyed by hand while its
        // window still exists.
        screen_.Destroy();
        DestroyWindow(gMainWindowHandle);
        gMainWindowHandle = nullptr;
        GfxTest::TearDown();
    }

    bool Create(int32_t depthSurfaces = 0, uint32_t reserve = 131072) {
        return screen_.CreateScreen(64, 48, true, JXColorFormat{}, nullptr, JXDepthFormat{16}, 1, depthSurfaces,
                                    reserve);
    }

    // The pitch is in bytes and a pixel takes two, so half the pitch is the step from row to row.
    // The coordinates are not checked and must lie inside the frame.
    static uint16_t Shown(int32_t x, int32_t y) {
        const host::FrameBuffer* frame = host::CurrentFrameBuffer();
        return frame->pixels[y * (frame->pitchBytes / 2) + x];
    }

    cJXScreenBuffer screen_;
};

TEST_F(ScreenBufferTest, CreateScreenRefusesAZeroSizeAndIsIdempotent) {
    EXPECT_FALSE(screen_.CreateScreen(0, 48, true, JXColorFormat{}, nullptr, JXDepthFormat{16}, 1, 0, 131072));
    ASSERT_TRUE(Create(1));
    EXPECT_TRUE(screen_.IsScreenCreated());
    EXPECT_FALSE(screen_.IsUsingFlipChain());  // windowed
    EXPECT_TRUE(screen_.HasDepth());
    cJXBufferColorSurfaceW95DX* color = screen_.GetColorSurface();
    EXPECT_TRUE(Create(1));
    // The same pointer shows that the second call kept the colour surface instead of building a
    // new one.
    EXPECT_EQ(screen_.GetColorSurface(), color);
    JXColorFormat format;
    screen_.GetColorFormat(&format);
    EXPECT_EQ(format.code, kJXColor565);
    EXPECT_EQ(screen_.GetPages().size(), 2u);
}

TEST_F(ScreenBufferTest, PresentBlitsTheBufferIntoTheWindow) {
    ASSERT_TRUE(Create());
    ASSERT_TRUE(screen_.FillAll(0x1234, nullptr));
    // The rectangle hangs over the right and bottom edges, so only x 60 to 63 and y 40 to 47 are
    // filled: (63, 47) is the last pixel inside and (59, 47) lies just left of it.
    ASSERT_TRUE(screen_.FillRect(0xF800, JXRect{60, 40, 70, 50}, nullptr));
    ASSERT_TRUE(screen_.Present());
    EXPECT_EQ(Shown(0, 0), 0x1234);
    EXPECT_EQ(Shown(63, 47), 0xF800);
    EXPECT_EQ(Shown(59, 47), 0x1234);
}

TEST_F(ScreenBufferTest, ScreenMovesToSystemMemoryWhenTheReserveDoesNotFit) {
    ASSERT_TRUE(Create());
    EXPECT_TRUE(screen_.UsesVideoMemory());
    EXPECT_TRUE(screen_.IsInVideoMemory());
    screen_.Destroy();

    // Room for the screen (pitch padded) and a few textures, but not the reserve.
    host::headless::SetVideoMemory(48 * 200 + 40000);
    // The budget is 49600 bytes. The screen's 48 rows of 128 bytes, 6144 before padding, would
    // fit, but the default reserve of 131072 bytes does not.
    ASSERT_TRUE(Create());
    EXPECT_FALSE(screen_.UsesVideoMemory());
    EXPECT_FALSE(screen_.IsInVideoMemory());
    ASSERT_TRUE(screen_.FillAll(0x0F0F, nullptr));
    ASSERT_TRUE(screen_.Present());
    EXPECT_EQ(Shown(10, 10), 0x0F0F);
}

TEST_F(ScreenBufferTest, LostPrimaryStopsDrawingUntilThePresentRestoresIt) {
    ASSERT_TRUE(Create());
    host::headless::InjectSurfaceLoss(1);
    DDSURFACEDESC desc;
    IDirectDrawSurface* probe = screen_.GetFrontSurface()->GetSurface();
    EXPECT_EQ(probe->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_FALSE(screen_.CheckSurfaces());
    EXPECT_TRUE(screen_.Present());  // restores both and retries
    EXPECT_TRUE(screen_.CheckSurfaces());
}

namespace {

// Shows the damage it was handed, from its own render surface, as a presenting device does.
class RecordingPresenter : public cIJXScreenPresenter {
public:
    // Both surfaces are borrowed, without a reference of their own, so they must outlive the
    // presenter.
    RecordingPresenter(IDirectDrawSurface* front, IDirectDrawSurface* render) : front_(front), render_(render) {}
    HRESULT Present() override {
        ++presents;
        for (const JXRect& r : damage.Rects()) {
            const RECT rect{r.left, r.top, r.right, r.bottom};
            front_->Blt(&rect, render_, &rect, DDBLT_WAIT, nullptr);
        }
        // Without the clear, the next present would copy the old rectangles again.
        damage.Clear();
        return DD_OK;
    }
    void AddScreenDamage(const JXRect& rect) override { damage.Add(rect); }
    void UpdateClientOrigin() override { ++originUpdates; }

    XRDDamageList damage;
    int presents = 0;
    int originUpdates = 0;

private:
    IDirectDrawSurface* front_;
    IDirectDrawSurface* render_;
};

}  // namespace

TEST_F(ScreenBufferTest, AttachedDeviceDoesThePresentingWithItsDamage) {
    ASSERT_TRUE(Create());
    screen_.FillAll(0x1111, nullptr);
    screen_.Present();

    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = 64;
    desc.dwHeight = 48;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    IDirectDrawSurface* render = nullptr;
    ASSERT_EQ(GetDirectDraw()->CreateSurface(&desc, &render, nullptr), DD_OK);
    DDBLTFX fx;
    fx.dwFillColor = 0x2222;
    render->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx);
    RecordingPresenter device(screen_.GetFrontSurface()->GetSurface(), render);
    screen_.AttachAnimDevice(&device);
    EXPECT_EQ(screen_.GetAnimDevice(), &device);

    // The merge cost is static and shared by all damage lists, so it is saved here and put back
    // after the checks.
    const float mergeCost = XRDDamageList::sDamageSetupParam;
    XRDDamageList::sDamageSetupParam = 0;  // keep the two rectangles apart
    screen_.AddScreenDamage(JXRect{0, 0, 8, 8});
    screen_.AddScreenDamage(JXRect{40, 40, 44, 44});
    EXPECT_EQ(device.damage.Rects().size(), 2u);
    screen_.SetScreenRect(JXRect{0, 0, 64, 48});
    EXPECT_EQ(device.originUpdates, 1);
    ASSERT_TRUE(screen_.Present());
    EXPECT_EQ(device.presents, 1);
    EXPECT_EQ(Shown(7, 7), 0x2222);
    EXPECT_EQ(Shown(41, 41), 0x2222);
    EXPECT_EQ(Shown(20, 20), 0x1111);  // undamaged: untouched

    XRDDamageList::sDamageSetupParam = mergeCost;
    screen_.AttachAnimDevice(nullptr);
    EXPECT_EQ(screen_.GetAnimDevice(), nullptr);
    screen_.AddScreenDamage(JXRect{0, 0, 8, 8});  // no device: nothing
    EXPECT_TRUE(device.damage.IsEmpty());
    // With the device gone the screen blits its own buffer again. That is still 0x1111 throughout,
    // so the device's 0x2222 at (7, 7) is overwritten.
    ASSERT_TRUE(screen_.Present());
    EXPECT_EQ(device.presents, 1);
    EXPECT_EQ(Shown(20, 20), 0x1111);
    EXPECT_EQ(Shown(7, 7), 0x1111);
    render->Release();
}

TEST_F(ScreenBufferTest, PointsAndRectanglesAreClampedToTheScreen) {
    ASSERT_TRUE(Create());
    JXPoint point{-5, 100};
    screen_.ClampPointToScreen(&point);
    EXPECT_EQ(point.x, 0);
    // The y limit is the height itself, one past the last row 47, so a clamped point need not be a
    // pixel of the screen.
    EXPECT_EQ(point.y, 48);
    JXRect rect{-3, 10, 90, 60};
    screen_.ClipRectToScreen(&rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 64);
    EXPECT_EQ(rect.bottom, 48);
}

}  // namespace
